#pragma once
// Copy of the previous balances: the opening balance of every analytic account (9
// or 13 digits) of the current quarter becomes the final balance of the same
// account in the source quarter. Synthetic accounts are left to a recalculation.
#include "framework/files/kv_patterns.h"

#include <QString>

class TCopiaSaldoAnterior : public TSubject {
public:
    // Empty source: the quarter before the current one. Into quarter 01 only groups
    // 1 and 2 are copied. One transaction: a failure raises and changes nothing.
    void Execute(const QString &TrimestreCopiar);
};
