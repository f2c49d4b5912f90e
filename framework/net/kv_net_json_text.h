#pragma once
// JSON text helpers shared by the API-server client, its services and TKVJSON:
// the ASCII writer of the wire format and the reading of member order, which
// QJsonObject does not keep. Internal to framework/net.
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace KVNetJson {

// A JSON string literal in ASCII: \b \t \n \f \r \" \/ \\ and \uXXXX (upper-case
// hex) for every other character below 32 or above 127.
QString QuoteAscii(const QString &text);
// The compact JSON text of a value, written in ASCII as above: the one JSON
// writer of the program.
QString WriteAscii(const QJsonValue &value);
// The text a caller reads from a member: a string without quotes and escapes,
// null as the empty text, anything else its JSON text (WriteAscii).
QString MemberText(const QJsonValue &value);
// MemberText of a string, number, true, false or null; an object or an array
// gives the empty text.
QString ScalarText(const QJsonValue &value);
// Parses text holding exactly one JSON value of any kind; false when it does not.
bool Parse(const QString &text, QJsonValue *value = nullptr);
// Member names of the object that starts at `pos` (a '{') of valid JSON text, in document order.
QStringList MemberNames(const QString &text, qsizetype pos);
// Position of the value of the first member of the object at `pos`, or -1.
qsizetype FirstMemberValue(const QString &text, qsizetype pos);
// Position of the first non-blank character at or after pos.
qsizetype SkipBlanks(const QString &text, qsizetype pos);

} // namespace KVNetJson
