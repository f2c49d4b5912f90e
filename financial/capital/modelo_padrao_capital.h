#pragma once
// The quarter's row of additional figures of the standard capital model: six items
// (contributions, remitted beneficiaries and expected expenses of contracts with
// temporary and lifelong remission), from quarter 201901 on.
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QStringList>

class TKVMemTable;

class TModeloPadraoCapital {
public:
    // The first quarter that has the row.
    static QString PrimeiroTrimestre() { return QStringLiteral("201901"); }
    // The six items as "identifier;description", in order.
    static const QStringList &Itens();

    // Inserts the quarter's row (new key, operator and quarter, values null) from
    // 201901 on when it is missing; otherwise does nothing. One transaction that joins
    // the caller's. Database errors raise.
    void CriarTrimestre(const QString &ID_Operadora, const QString &ID_Trimestre);
    bool Exists(const QString &ID_Operadora, const QString &ID_Trimestre);
    // Rebuilds the table with the fields Identificador, Descricao and Valor (exact
    // decimal text) and one record per item of the current operator and quarter, a
    // missing row or a null value reading 0; stands on the first record.
    void CarregarTBTemp(TKVMemTable &tbTemp);
    // Writes one item's value of the current operator and quarter. An identifier
    // outside 1 to 6 or a missing row raises and nothing is written.
    void SalvarPeloIdentificador(int Identificador, const TKVCurrency &Valor);
    // The column of the item; empty outside 1 to 6.
    static QString GetNomeCampoDoIdenticador(int Identificador);
};
