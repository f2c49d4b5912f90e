#pragma once
// The group totals of the ceded co-responsibility lines and the checks of the quadro's
// start date. A group-total line (identifier "TOTALGRUPO…") holds, per month, the sum
// of the lines below it down to the next group-total line or separator; the totals
// are shown only, never stored.
#include "framework/system/kv_system_currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TKVMemTable;

namespace CorrespCedidaTotais {

struct TLinha {
    int Codigo = 0;
    QString Identificador;
    QList<TKVCurrency> Valores;
};

bool EhTotalGrupo(const QString &Identificador);
bool EhSeparador(const QString &Identificador);
// Lines whose values the user types (neither group totals nor separators).
bool EhEditavel(const QString &Identificador);

// Fills every group-total line of the list with its group's sums.
void Calcular(QList<TLinha> &Linhas);
// The same over the lines of the grid table, for the value fields Prefixo1 … PrefixoN.
void Calcular(TKVMemTable &DataSet, const QString &Prefixo, int Meses);

// The first date the quadro can start from.
QDate DataMinima();
// The message that refuses the start date (empty when it is accepted), in the
// dialog's order: no date, before DataMinima, a month after the quarter's last.
QString ValidarDataInicio(const QDate &Data, const QString &TrimestreID);

// The months printed on each page group: three by three in list order.
QList<QStringList> GruposDeMeses(const QStringList &Meses);
// The month captions of a page group: its first month and the two months before it.
QStringList MesesDoGrupo(const QString &PrimeiroMes);

} // namespace CorrespCedidaTotais
