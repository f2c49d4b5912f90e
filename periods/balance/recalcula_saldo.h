#pragma once
// Recalculation of a quarter's trial balance: the final balance of every account
// from its opening balance and movement, then every synthetic account as the sum of
// the analytic accounts under it, in one pass with an in-memory table of sums.
#include "framework/files/kv_patterns.h"

#include <QString>

class TRecalculaSaldo : public TSubject {
public:
    // Empty arguments: the current operator and quarter. False, changing nothing,
    // when no account has an amount above zero. One transaction: a failure raises
    // and leaves the trial balance as it was.
    bool Execute(const QString &id_Operadora, const QString &id_trimestre);

    // Records between two notifications of the analytic pass and of the writing pass.
    static constexpr int NotificarAnaliticas = 20;
    static constexpr int NotificarGravacao = 21;
};
