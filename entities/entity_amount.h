#pragma once
// Amount columns read from queries and data sets as exact values. The engine keeps
// NUMERIC columns exactly, but the driver hands scaled integers over through a
// double, so their text can carry noise digits ("1234567890.1200001"); rounding to
// the column's decimals gives the stored value back.
#include "framework/system/kv_system_currency.h"

#include <QVariant>

namespace KVEntityAmount {

// Null or empty gives 0; otherwise the value rounded to decimals places (halves to
// even). Raises EKVError for text that is not a number.
TKVCurrency FromVariant(const QVariant &value, int decimals = 2);

} // namespace KVEntityAmount
