#pragma once
// What a monthly validation run reads of the database, each in one reading: the
// period's trial balance in account order, the closing balances of the month and of
// the quarter before it, and the signs of a chart, the last three kept for the
// period's own accounts (found through its index). The rules then compare in memory as
// the engine compared their statements: an account is found whatever blanks follow it
// (the engine pads texts with blanks to compare them), and an amount left NULL meets
// no comparison (each amount keeps whether it was NULL).
#include "framework/system/kv_system_currency.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One row of the period's trial balance as stored.
struct TContaMensalLida {
    QString Conta;
    QString Descricao;
    std::optional<TKVCurrency> SaldoInicial;
    std::optional<TKVCurrency> Debito;
    std::optional<TKVCurrency> Credito;
    std::optional<TKVCurrency> SaldoFinal;
};

// For each row of the period's trial balance (in the order of Contas()), the closing
// balance of the same account in another trial balance: none when that one does not
// hold the account or left its balance NULL.
using TSaldosFinaisLidos = std::vector<std::optional<TKVCurrency>>;

class TBalanceteMensalLido {
public:
    // The period's rows, in the order of "ORDER BY conta".
    static TBalanceteMensalLido Ler(const QString &CompetenciaMensalID);

    const QList<TContaMensalLida> &Contas() const { return m_contas; }
    // The row of the account; nullptr when the period has none.
    const TContaMensalLida *Conta(const QString &conta) const;
    // The position in Contas() of the row whose ChaveConta is chave; -1 when none.
    qsizetype Posicao(const QString &chave) const { return m_indice.value(chave, -1); }

private:
    QList<TContaMensalLida> m_contas;
    QHash<QString, qsizetype> m_indice;
};

namespace ValidaMensalLeitura {

// The account as the engine compares it: without the blanks that follow it.
QString ChaveConta(const QString &conta);

// The closing balances of a monthly period's trial balance, for the rows of balancete.
TSaldosFinaisLidos SaldosFinaisDoMes(const QString &CompetenciaMensalID, const TBalanceteMensalLido &balancete);
// The closing balances of an operator's quarterly trial balance, for the rows of balancete.
TSaldosFinaisLidos SaldosFinaisDoTrimestre(const QString &id_operadora,
                                           const QString &id_trimestre,
                                           const TBalanceteMensalLido &balancete);
// The signs of a chart's accounts as stored, in the order the chart gives them (a chart
// may list an account twice).
struct TSinaisLidos {
    // For each row of the trial balance, the signs of its account; none when the chart
    // does not list it.
    std::vector<QStringList> DasContas;
    // For each account asked for (by ChaveConta) that the chart lists, its first sign.
    QHash<QString, QString> Primeiros;
};
TSinaisLidos
SinaisDoPlano(const QString &PlanoContaID, const TBalanceteMensalLido &balancete, const QSet<QString> &primeirosDe);

} // namespace ValidaMensalLeitura
