#pragma once
// Rounding and number texts with the Brazilian decimal comma.
#include <QString>

namespace KVNumeric {

// value rounded to decimals places, halves to the even neighbour. The tie is judged
// on the exact binary value, so 2.675 (stored a little below) gives 2.67.
double Round(double value, int decimals);
// Shortest text (15 significant digits, decimal ",") of Round(value, decimals);
// a fraction is padded with zeros to decimals digits, a whole value has none.
QString ToString(double value, int decimals = 2);
// The integer left-padded with '0' to len characters; longer texts come back whole.
QString StrZero(long long value, int len);
// The integer read from count characters of value's decimal text from posIni
// (1-based). Raises EKVError when the slice is empty or not a number.
long long CopyInt(long long value, int posIni, int count);

} // namespace KVNumeric
