#pragma once
// Amount columns read from queries, data sets and in-memory tables as exact values.
// Queries give scaled columns already rounded to the column's decimals; values from
// other sources (doubles, longer texts) are rounded here the same way.
#include "framework/system/kv_system_currency.h"

#include <QVariant>

namespace KVEntityAmount {

// Null or empty gives 0; otherwise the value rounded to decimals places (0 to 4,
// halves to even). Raises EKVError for text that is not a number.
TKVCurrency FromVariant(const QVariant &value, int decimals = 2);

} // namespace KVEntityAmount
