#pragma once
// The share of a holding: the part of a total of shares or quotas, as a percentage to
// the hundredth. One rule for every share the program keeps or shows (shareholders,
// controlled and affiliated companies): part × 100 ÷ total computed exactly and rounded
// once, halves to the even hundredth (33,335 → 33,34; 0,125 → 0,12; 12,505 → 12,50).
#include "framework/system/kv_system_currency.h"

#include <QtGlobal>

namespace Participacao {

// parte × 100 ÷ total, both counted in the same unit (whole shares, or the raw units of
// counts with decimals); 0 for a total of 0. Raises EKVError when the share is beyond
// the range of an exact amount.
TKVCurrency Percentual(qint64 parte, qint64 total);
// Counts with up to four decimals.
TKVCurrency Percentual(const TKVCurrency &parte, const TKVCurrency &total);

} // namespace Participacao
