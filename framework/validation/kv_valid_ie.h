#pragma once
// The state registration (inscrição estadual) rules of the 27 states: the
// lengths, the fixed starts and the check digits that the state tax
// authorities publish.
#include <QString>

namespace KVValidIE {

// Empty when docto (trimmed, not blank) is a registration that the rules of the
// state uf (an upper-case state code) accept; otherwise the message that says
// why. Points, hyphens, slashes and blanks between the digits are ignored.
QString Fault(const QString &docto, const QString &uf);

} // namespace KVValidIE
