#pragma once
// The operations that rebuild or repair a whole monthly trial balance.
#include "monthly/balance/balancete_mensal_dao.h"

#include <QString>

class TBalanceteMensalService {
public:
    explicit TBalanceteMensalService(const QString &CompetenciaMensalID) : m_id(CompetenciaMensalID) {}

    // Replaces the period's trial balance with the accounts of the chart in force in its
    // year, every amount 0; a year without a chart leaves the period without rows.
    void CriarBalancetePadrao();
    // With ManterSaldo the accounts that had amounts come back with them.
    void RestaurarContasExcluidas(const QString &CompetenciaMensalID, bool ManterSaldo);
    // False when the trial balance holds no amount.
    bool RecalcularSaldo(const QString &CompetenciaMensalID);
    void ExcluirContasSemMovimento(const QString &CompetenciaMensalID);

    // The chart of accounts in force in the period's year; empty when none.
    static QString PlanoContaDoPeriodo(const QString &CompetenciaMensalID);

private:
    QString m_id;
    TBalanceteMensalDAO m_dao;
};
