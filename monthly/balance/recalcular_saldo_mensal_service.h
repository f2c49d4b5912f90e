#pragma once
// Recalculation of a monthly trial balance: the closing balance of every account of
// groups 1, 4, 6 and 7 (opening + debit - credit) and 2 and 3 (opening - debit +
// credit), then every synthetic account as the sum of the analytic accounts below it.
#include "framework/files/kv_patterns.h"

#include <QString>

class TRecalculaSaldoMensalService : public TSubject {
public:
    // False, changing nothing and notifying no one, when every amount of the period is 0.
    // One transaction: a failure raises and leaves the trial balance as it was.
    bool RecalcularSaldo(const QString &CompetenciaMensalID);

    // Rows between two notifications of the analytic and of the writing pass.
    static constexpr int NotificarAnaliticas = 30;
    static constexpr int NotificarGravacao = 31;
};
