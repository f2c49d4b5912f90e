#pragma once
// What a monthly validation run reads of the database, each in one reading: the
// period's trial balance in account order, the closing balances of the month and of
// the quarter before it, and the signs of a chart. The rules then compare in memory as
// the engine compared their statements: an account is found whatever blanks follow it
// (the engine pads texts with blanks to compare them), and an amount left NULL meets
// no comparison (each amount keeps whether it was NULL).
#include "framework/system/kv_system_currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One row of the period's trial balance as stored.
struct TContaMensalLida {
    QString Conta;
    QString Descricao;
    std::optional<TKVCurrency> SaldoInicial;
    std::optional<TKVCurrency> Debito;
    std::optional<TKVCurrency> Credito;
    std::optional<TKVCurrency> SaldoFinal;
};

// The closing balance of each account of a trial balance, by ChaveConta.
using TSaldosFinaisLidos = QHash<QString, std::optional<TKVCurrency>>;

class TBalanceteMensalLido {
public:
    // The period's rows, in the order of "ORDER BY conta".
    static TBalanceteMensalLido Ler(const QString &CompetenciaMensalID);

    const QList<TContaMensalLida> &Contas() const { return m_contas; }
    // The row of the account; nullptr when the period has none.
    const TContaMensalLida *Conta(const QString &conta) const;

private:
    QList<TContaMensalLida> m_contas;
    QHash<QString, qsizetype> m_indice;
};

namespace ValidaMensalLeitura {

// The account as the engine compares it: without the blanks that follow it.
QString ChaveConta(const QString &conta);

// The closing balances of a monthly period's trial balance.
TSaldosFinaisLidos SaldosFinaisDoMes(const QString &CompetenciaMensalID);
// The closing balances of an operator's quarterly trial balance.
TSaldosFinaisLidos SaldosFinaisDoTrimestre(const QString &id_operadora, const QString &id_trimestre);
// The signs of a chart's accounts as stored, each account's in the order the chart
// gives them (a chart may list an account twice).
QHash<QString, QStringList> SinaisDoPlano(const QString &PlanoContaID);

} // namespace ValidaMensalLeitura
