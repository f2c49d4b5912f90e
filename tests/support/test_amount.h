#pragma once
// Exact amounts written as number literals in fixtures: 1.5_v, 1234567890.12_v, 1e-9_v.
// The literal's own digits are read (rounded to four decimals, halves to even), never
// the nearest binary number.
#include "framework/data/kv_data_amount.h"
#include "framework/system/kv_system_currency.h"

#include <QString>

namespace diops::test {

inline TKVCurrency operator""_v(const char *literal) { return KVDataAmount::FromVariant(QString::fromLatin1(literal)); }

} // namespace diops::test
