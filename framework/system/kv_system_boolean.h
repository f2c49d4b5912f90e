#pragma once
// Inline choice on variant values and the S/N text of a Boolean.
#include <QString>
#include <QVariant>

namespace KVBoolean {

// valueTrue when test converts to true, else valueFalse. A test that does not
// convert to a Boolean raises EKVError.
QVariant IIF(const QVariant &test, const QVariant &valueTrue, const QVariant &valueFalse);
// "S" or "N".
QString ToString(bool value);

} // namespace KVBoolean
