#pragma once
// Membership tests and joining over lists of texts or integers.
#include <QList>
#include <QString>
#include <QStringList>

namespace KVArray {

// Some element equals valueStr by KVString::Equals (trimmed, ignoring case).
bool MatchStr(const QString &valueStr, const QStringList &arrayString);
bool MatchInteger(int valueInt, const QList<int> &arrayInteger);
// The elements joined with ", ".
QString GetMessage(const QStringList &arrayString);

} // namespace KVArray
