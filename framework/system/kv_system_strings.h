#pragma once
// Text operations shared by the whole program.
#include <QString>

namespace KVString {

// Removes blanks and control characters at both ends.
QString Trim(const QString &value);
// Both texts trimmed, then compared upper-cased.
bool Equals(const QString &a, const QString &b);

} // namespace KVString
