/*
 * Turns JSON values into ASCII text and steps through raw JSON text by position. WriteAscii
 * recurses through arrays and objects and leaves strings to QuoteAscii; MemberText and ScalarText
 * build on it. On the reading side, Parse hands a whole text to Qt, while MemberNames and
 * FirstMemberValue move a position along with the skip helpers, which find where a piece ends
 * without checking its syntax. Nothing is kept between calls.
 */
#include "framework/net/kv_net_json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace KVNetJson {

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Position after the string literal that starts at pos (a quotation mark).
qsizetype skipString(const QString &text, qsizetype pos)
{
    ++pos;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        // An escape is stepped over as two characters, so an escaped quotation mark does not end
        // the literal: "a\"b" read from 0 gives 6.
        if (c == QLatin1Char('\\'))
            pos += 2;
        else if (c == QLatin1Char('"'))
            return pos + 1;
        else
            ++pos;
    }
    // Unterminated literal: the result is the text's size, or one more after a final backslash, so
    // callers compare with >= rather than ==.
    return pos;
}

// Position after the value that starts at pos.
qsizetype skipValue(const QString &text, qsizetype pos)
{
    // Counts open brackets of both kinds together, which is enough for valid text. Strings are
    // jumped whole, so brackets and commas inside them do not count. From the '[' of [1,{"a":2}],5
    // the depth goes 1, 2, 1, 0 and the result is the position of the comma before 5.
    int depth = 0;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('"')) {
            pos = skipString(text, pos);
            if (depth == 0)
                return pos;
            continue;
        }
        if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            // A closing bracket at depth 0 belongs to the enclosing object or array: in {"a":5}
            // the value 5 ends on the '}', which is left for the caller.
            if (depth == 0)
                return pos;
            if (--depth == 0)
                return pos + 1;
        } else if (depth == 0 && (c == QLatin1Char(',') || isBlank(c))) {
            return pos;
        }
        ++pos;
    }
    return pos;
}

QString unquote(const QString &literal)
{
    // Parse decodes the escapes; a literal it refuses gives an empty string.
    QJsonValue v;
    return Parse(literal, &v) ? v.toString() : QString();
}

QString writeNumber(double d)
{
    // Qt's writer gives the shortest text that reads back to the same number.
    const QByteArray json = QJsonDocument(QJsonArray{d}).toJson(QJsonDocument::Compact);
    // Takes off the brackets of the one-element array: [1.5] becomes 1.5.
    return QString::fromLatin1(json.mid(1, json.size() - 2));
}
} // namespace

QString QuoteAscii(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x08:
            out += QLatin1String("\\b");
            break;
        case 0x09:
            out += QLatin1String("\\t");
            break;
        case 0x0A:
            out += QLatin1String("\\n");
            break;
        case 0x0C:
            out += QLatin1String("\\f");
            break;
        case 0x0D:
            out += QLatin1String("\\r");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '/':
            out += QLatin1String("\\/");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        default:
            if (c.unicode() < 32 || c.unicode() > 127)
                out += QLatin1String("\\u") +
                       QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper();
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString WriteAscii(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return writeNumber(value.toDouble());
    case QJsonValue::String:
        return QuoteAscii(value.toString());
    case QJsonValue::Array: {
        QStringList items;
        for (const QJsonValue &item : value.toArray())
            items << WriteAscii(item);
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case QJsonValue::Object: {
        QStringList members;
        const QJsonObject object = value.toObject();
        // Members follow QJsonObject's own iteration order, not that of the text they were parsed
        // from.
        for (auto it = object.begin(); it != object.end(); ++it)
            members << QuoteAscii(it.key()) + QLatin1Char(':') + WriteAscii(it.value());
        return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    }
    return QString();
}

QString MemberText(const QJsonValue &value)
{
    // A missing member reads as undefined, so it gives the same empty text as an explicit null.
    if (value.isNull() || value.isUndefined())
        return QString();
    return value.isString() ? value.toString() : WriteAscii(value);
}

QString ScalarText(const QJsonValue &value)
{
    return value.isArray() || value.isObject() ? QString() : MemberText(value);
}

bool Parse(const QString &text, QJsonValue *value)
{
    // QJsonDocument reads objects and arrays only: a one-element array around the
    // text reads any single value, and a second element or stray text fails.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("\n]"), &error);
    // The size test refuses empty text (no element) and "1,2" (two elements). On failure *value is
    // left untouched.
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return false;
    if (value)
        *value = doc.array().at(0);
    return true;
}

qsizetype SkipBlanks(const QString &text, qsizetype pos)
{
    // Gives text.size() when only blanks remain; pos must not be negative.
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    return pos;
}

QStringList MemberNames(const QString &text, qsizetype pos)
{
    QStringList names;
    if (pos < 0 || pos >= text.size() || text.at(pos) != QLatin1Char('{'))
        return names;
    pos = SkipBlanks(text, pos + 1);
    // Each turn starts on a name's opening quotation mark. An empty object stops here at its '}',
    // and malformed text ends the walk with the names found so far. {"b":1,"a":2} gives b, then a;
    // a repeated name is listed each time.
    while (pos < text.size() && text.at(pos) == QLatin1Char('"')) {
        const qsizetype end = skipString(text, pos);
        names << unquote(text.mid(pos, end - pos));
        pos = SkipBlanks(text, end);
        if (pos >= text.size() || text.at(pos) != QLatin1Char(':'))
            break;
        // Nested objects are jumped whole, so their member names do not enter the list.
        pos = skipValue(text, SkipBlanks(text, pos + 1));
        pos = SkipBlanks(text, pos);
        if (pos >= text.size() || text.at(pos) != QLatin1Char(','))
            break;
        pos = SkipBlanks(text, pos + 1);
    }
    return names;
}

qsizetype FirstMemberValue(const QString &text, qsizetype pos)
{
    if (pos < 0 || pos >= text.size() || text.at(pos) != QLatin1Char('{'))
        return -1;
    pos = SkipBlanks(text, pos + 1);
    if (pos >= text.size() || text.at(pos) != QLatin1Char('"'))
        return -1;
    pos = SkipBlanks(text, skipString(text, pos));
    if (pos >= text.size() || text.at(pos) != QLatin1Char(':'))
        return -1;
    // For text cut off after the colon this is text.size(), not -1, so check it before reading a
    // character there.
    return SkipBlanks(text, pos + 1);
}

} // namespace KVNetJson
