#pragma once
// JSON text helpers shared by the API-server client and TKVJSON: the ASCII
// writer of the wire format and the reading of member order, which QJsonObject
// does not keep. Internal to framework/net.
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace KVNetJson {

// A JSON string literal in ASCII: \b \t \n \f \r \" \/ \\ and \uXXXX (upper-case
// hex) for every other character below 32 or above 127.
QString QuoteAscii(const QString &text);
// The compact JSON text of a value, written in ASCII as above.
QString WriteAscii(const QJsonValue &value);
// Parses text holding exactly one JSON value of any kind; false when it does not.
bool Parse(const QString &text, QJsonValue *value = nullptr);
// Member names of the object that starts at `pos` (a '{') of valid JSON text, in document order.
QStringList MemberNames(const QString &text, qsizetype pos);
// Position of the value of the first member of the object at `pos`, or -1.
qsizetype FirstMemberValue(const QString &text, qsizetype pos);
// Position of the first non-blank character at or after pos.
qsizetype SkipBlanks(const QString &text, qsizetype pos);

} // namespace KVNetJson
