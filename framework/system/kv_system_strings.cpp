/*
 * Trims, tests, pads, splits and masks texts, and reads numbers and dates written the Brazilian
 * way. The functions keep no state between calls beyond constant patterns and tables, so they can
 * be called in any order. Trim decides what counts as blank for those that ignore outer blanks.
 * IsDecimal and ToFloat read numbers through parseDecimal, while ToAmount works on the decimal
 * text itself. Imported amounts take a looser path: CorrigirDecimal settles the decimal mark and
 * ToCurrency parses the outcome. Unreadable text gives zero or an empty value, but ToAmount raises
 * when the amount is out of range.
 */
#include "framework/system/kv_system_strings.h"

#include "framework/data/kv_data_query.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_numeric.h"

#include <QRegularExpression>
#include <cmath>

namespace KVString {

namespace {

// Parses a number with decimal ',' and no thousands marks, as the process
// settings read it: optional sign, digits, fraction, exponent; blanks around.
bool parseDecimal(const QString &value, double &result)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    const QString text = Trim(value);
    if (!pattern.match(text).hasMatch())
        return false;
    QString c = text;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = c.toDouble(&ok);
    // A well-formed exponent can still overflow, as in "1e999", and that counts as no number.
    // result is written only on success, so callers set their own default first.
    if (!ok || !std::isfinite(d))
        return false;
    result = d;
    return true;
}

// Last '.' or ',' of the text, or -1.
qsizetype decimalMark(const QString &text)
{
    // An absent mark has index -1, so the larger index is the mark furthest right: in "1.234,56"
    // the point is at 1, the comma at 5, and the result is 5.
    return std::max(text.lastIndexOf(QLatin1Char('.')), text.lastIndexOf(QLatin1Char(',')));
}

} // namespace

// Unlike QString::trimmed, this strips every code up to 32, NUL included, and keeps a no-break
// space (code 160).
QString Trim(const QString &value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && value.at(end - 1).unicode() <= 0x20)
        --end;
    return value.mid(begin, end - begin);
}

// Counts UTF-16 units, so a character stored as a surrogate pair counts as 2.
int Length(const QString &value) { return static_cast<int>(value.size()); }

bool Empty(const QString &value) { return Trim(value).isEmpty(); }

bool Equals(const QString &a, const QString &b) { return Trim(a).toUpper() == Trim(b).toUpper(); }

// Neither this test nor Endswith trims, unlike Equals: " SIM" does not start with "sim".
bool Startswith(const QString &text, const QString &searchValue)
{
    return text.toUpper().startsWith(searchValue.toUpper());
}

bool Endswith(const QString &text, const QString &searchValue)
{
    return text.toUpper().endsWith(searchValue.toUpper());
}

QString Replace(const QString &sourceString, const QString &oldValue, const QString &newValue)
{
    // An empty oldValue would match at every position, and newValue would be inserted between the
    // characters.
    if (oldValue.isEmpty())
        return sourceString;
    QString result = sourceString;
    result.replace(oldValue, newValue, Qt::CaseInsensitive);
    return result;
}

QString ToUpper(const QString &value) { return value.toUpper(); }

QString ToLower(const QString &value) { return value.toLower(); }

// Reads the text once, with i as the position and one field per turn of the outer loop. The text
// a;"b;c";d gives the fields a, b;c and d.
void Split(const QString &value, QStringList &sl, QChar delimiter)
{
    sl.clear();
    // Without this exit the loop would append one empty field for an empty text.
    if (value.isEmpty())
        return;
    const QChar quote = QLatin1Char('"');
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (true) {
        QString field;
        // A quote opens a quoted field only as its first character; later in an unquoted field it
        // is plain text. A quote that is never closed takes the rest of the text, delimiters
        // included.
        if (i < n && value.at(i) == quote) {
            ++i;
            while (i < n) {
                if (value.at(i) == quote) {
                    // The doubled quote must be tested before the closing one, or "a""b" would end
                    // its quoted part after the a.
                    if (i + 1 < n && value.at(i + 1) == quote) {
                        field += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += value.at(i++);
            }
        }
        // Text after a closing quote (or an unquoted field) runs to the delimiter.
        while (i < n && value.at(i) != delimiter)
            field += value.at(i++);
        sl.append(field);
        if (i >= n)
            break;
        ++i; // the delimiter; a final one yields a last empty field
    }
}

void RemoveLastEmptyFields(QStringList &sl, int qtCampos)
{
    // With qtCampos 3, the entries a, b and three empty ones shrink to a, b and one empty. Empty
    // entries before a filled one stay, so no field changes its position.
    while (sl.size() > qtCampos && !sl.isEmpty() && sl.last().isEmpty())
        sl.removeLast();
}

int XParamCount(const QString &cString)
{
    const QString text = Trim(cString);
    if (text.isEmpty())
        return 0;
    // A final ';' counts one more, empty field: "a;b;" gives 3.
    return 1 + static_cast<int>(text.count(QLatin1Char(';')));
}

QString XParamStr(int nParameter, const QString &cString)
{
    if (nParameter < 1)
        return QString();
    // A plain split: quotes have no meaning here, unlike in Split, so a ';' between quotes still
    // separates.
    const QStringList fields = cString.split(QLatin1Char(';'));
    if (nParameter > fields.size())
        return QString();
    return fields.at(nParameter - 1);
}

// "42" with len 5 gives "00042". A sign or comma makes the value non-numeric, so "-5" with len 3
// gives "000". A number longer than len comes back uncut.
QString StrZero(const QString &value, int len)
{
    QString text = Trim(value);
    if (!IsNumeric(text))
        text.clear();
    if (text.size() >= len)
        return text;
    return Replicate(QStringLiteral("0"), len - static_cast<int>(text.size())) + text;
}

QString Replicate(const QString &value, int count)
{
    if (count <= 0 || value.isEmpty())
        return QString();
    // value holds at least one character, so count copies are enough to cut from: "ab" with count
    // 3 goes from "ababab" to "aba".
    return value.repeated(count).left(count);
}

QString Space(int count) { return Replicate(QStringLiteral(" "), count); }

QString PadLeft(const QString &value, int width, const QString &sChar)
{
    const QString text = Trim(value);
    // A text wider than width makes the count negative; Replicate then gives an empty text and the
    // text stays whole.
    return text + Replicate(sChar, width - static_cast<int>(text.size()));
}

QString QuotedStr(const QString &value, const QString &delimiter) { return delimiter + Trim(value) + delimiter; }

QString Substring(const QString &value, int startPos, int count)
{
    if (count <= 0)
        return QString();
    // Positions before the first character use up part of count: startPos 0 with count 3 gives the
    // first 2 characters.
    if (startPos < 1) {
        count -= 1 - startPos;
        startPos = 1;
    }
    if (count <= 0)
        return QString();
    return value.mid(startPos - 1, count);
}

int CountOcurrs(const QString &value, const QString &text)
{
    // value is the character sought and text the place to look; a value of any other length gives
    // 0.
    if (value.size() != 1)
        return 0;
    return static_cast<int>(text.count(value.at(0)));
}

int WordCount(const QString &value)
{
    const QString text = Trim(value);
    if (text.isEmpty())
        return 0;
    return 1 + static_cast<int>(text.count(QLatin1Char(' ')));
}

bool IsNumeric(const QString &value)
{
    if (value.isEmpty())
        return false;
    for (const QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool IsDecimal(const QString &value)
{
    double d = 0;
    return parseDecimal(value, d);
}

bool IsString(const QString &value)
{
    // Only the plain letters pass, so an accented letter, a digit or a blank makes the test fail.
    for (const QChar c : value.toUpper())
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    return true;
}

QString RetornaNumerico(const QString &value)
{
    QString result;
    for (const QChar c : value)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            result += c;
    return result;
}

QString RemoveAccents(const QString &value)
{
    // à â ê ô û ã õ á é í ó ú ç ü, the same in upper case, then the ordinal signs.
    static const QString from = QString::fromUtf16(
        u"\u00E0\u00E2\u00EA\u00F4\u00FB\u00E3\u00F5\u00E1\u00E9\u00ED\u00F3\u00FA\u00E7\u00FC\u00C0\u00C2\u00CA\u00D4"
        u"\u00DB\u00C3\u00D5\u00C1\u00C9\u00CD\u00D3\u00DA\u00C7\u00DC\u00BA\u00AA");
    // Each character here replaces the one at the same position in from. Both tables must keep the
    // same length and order, or letters are swapped wrongly or the index runs past the end. The
    // two ordinal signs become points.
    static const QString to = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU..");
    QString result = value;
    for (QChar &c : result) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
    }
    return result;
}

// Walks the mask, not the value: placeholders take the next character of value and literals take
// none, so "12345678901" in ###.###.###-## gives "123.456.789-01". Characters of value left over
// when the mask ends are dropped.
QString ApplyEditMask(const QString &value, const QString &editMask)
{
    // Split "mask;save;blank": the last two fields are optional.
    QString mask = editMask;
    QChar blank = QLatin1Char('_');
    const qsizetype last = mask.lastIndexOf(QLatin1Char(';'));
    // With two ';' the last field gives the blank character and the save field is dropped unread:
    // "##:##;0; " leaves the mask ##:## and a space. With one ';' the part after it is cut off and
    // the blank stays '_'.
    if (last >= 0) {
        const qsizetype prev = mask.lastIndexOf(QLatin1Char(';'), last - 1);
        if (prev >= 0) {
            const QString blankText = mask.mid(last + 1);
            if (!blankText.isEmpty())
                blank = blankText.at(0);
            mask = mask.left(prev);
        } else {
            mask = mask.left(last);
        }
    }

    enum class Case { Keep, Upper, Lower };
    Case caseMode = Case::Keep;
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar m = mask.at(i);
        if (m == QLatin1Char('>')) {
            if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('<')) {
                caseMode = Case::Keep;
                ++i;
            } else {
                caseMode = Case::Upper;
            }
            continue;
        }
        if (m == QLatin1Char('<')) {
            caseMode = Case::Lower;
            continue;
        }
        // The escaped character is copied without taking one from value; a backslash that ends the
        // mask adds nothing.
        if (m == QLatin1Char('\\')) {
            if (i + 1 < mask.size())
                result += mask.at(++i);
            continue;
        }
        // Stays null when the mask character is no placeholder, which is how literals are told
        // apart below.
        bool (*fits)(QChar) = nullptr;
        switch (m.unicode()) {
        case '#':
        case '0':
        case '9':
            fits = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
            break;
        case 'L':
        case 'l':
            fits = [](QChar c) { return c.isLetter(); };
            break;
        case 'A':
        case 'a':
            fits = [](QChar c) { return c.isLetterOrNumber(); };
            break;
        case 'C':
        case 'c':
            fits = [](QChar) { return true; };
            break;
        default:
            break;
        }
        if (!fits) {
            result += m; // literal character of the mask
            continue;
        }
        if (next >= value.size()) {
            result += blank;
            continue;
        }
        // The character is used up even when it does not fit, so later ones keep their places:
        // "1a3" in ### with blank '_' gives "1_3".
        QChar c = value.at(next++);
        if (!fits(c)) {
            result += blank;
            continue;
        }
        if (caseMode == Case::Upper)
            c = c.toUpper();
        else if (caseMode == Case::Lower)
            c = c.toLower();
        result += c;
    }
    return result;
}

QString FormatMask(const QString &value, TFormatMask formatMask)
{
    return ApplyEditMask(value, FormatMaskText(formatMask));
}

QString GetMessage(const QStringList &sl) { return sl.join(QStringLiteral(", ")); }

bool ToBoolean(const QString &value)
{
    // No trimming here: "sim" is true, but "sim " is false.
    const QString v = value.toUpper();
    return v == QLatin1String("S") || v == QLatin1String("SIM") || v == QLatin1String("TRUE");
}

int ToInteger(const QString &value)
{
    bool ok = false;
    // The whole trimmed text must be an integer: "12,5", "12a" and a number beyond the int range
    // all give 0.
    const int result = Trim(value).toInt(&ok, 10);
    return ok ? result : 0;
}

double ToFloat(const QString &value, int decimals)
{
    double d = 0;
    if (!parseDecimal(value, d))
        return 0;
    return KVNumeric::Round(d, decimals);
}

TKVCurrency ToAmount(const QString &value, int decimals)
{
    // Accepts the same texts as parseDecimal, but captures mantissa and exponent apart so that the
    // decimal text can be rounded without first becoming a double.
    static const QRegularExpression pattern(QStringLiteral("^([+-]?(?:\\d+(?:,\\d*)?|,\\d+))(?:[eE]([+-]?\\d+))?$"));
    // Called only for its check, before the text is looked at, so a bad decimals raises even when
    // the text is no number.
    TKVCurrency().RoundTo(decimals); // raises for decimals outside 0 to 4
    const QRegularExpressionMatch m = pattern.match(Trim(value));
    if (!m.hasMatch())
        return TKVCurrency();
    QString text = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.'));
    if (m.hasCaptured(2)) {
        // An exponent beyond three digits leaves no amount: ToFloat reads 0 then too.
        bool ok = false;
        const int exponent = m.captured(2).toInt(&ok);
        if (!ok || exponent < -999 || exponent > 999)
            return TKVCurrency();
        // toInt has dropped the plus sign and leading zeros, so "1,5E+03" is passed on as "1.5e3".
        text += QLatin1Char('e') + QString::number(exponent);
    }
    QString rounded;
    TKVCurrency amount;
    if (!KVData::RoundDecimalText(text, decimals, rounded) || !TKVCurrency::TryParseDecimal(rounded, amount))
        throw EKVError(QStringLiteral("Valor fora do intervalo permitido."));
    return amount.RoundTo(decimals);
}

TDateTime ToDate(const QString &value)
{
    if (Empty(value))
        return 0;
    QString text = value;
    // Turns year-first text into the short form parsed below: "2024-03-15" becomes "20240315" and
    // then "15/03/2024". Whatever follows the eight digits, such as a time, is ignored.
    if (text.contains(QLatin1Char('-'))) {
        text.remove(QLatin1Char('-'));
        text = Substring(text, 7, 2) + QLatin1Char('/') + Substring(text, 5, 2) + QLatin1Char('/') +
               Substring(text, 1, 4);
    }
    QDate date;
    if (!KVDate::TryParseShortDate(Trim(text), date))
        return 0;
    return KVDate::FromQDate(date);
}

QString CorrigirDecimal(const QString &value)
{
    QString text = value;
    // Guarantees that decimalMark finds a mark, so text.at(mark) below stays in range: "12"
    // becomes "12.00" and ends as "12,00".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(',')))
        text += QStringLiteral(".00");
    const qsizetype mark = decimalMark(text);
    if (text.at(mark) == QLatin1Char(',')) {
        text.remove(QLatin1Char('.'));
    } else {
        text.remove(QLatin1Char(','));
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // Keeps the comma and two places after it, which cuts instead of rounding: "12,345" becomes
    // "12,34".
    text = text.left(comma + 3);
    text.remove(QLatin1Char(' '));
    if (!IsDecimal(text))
        return QStringLiteral("0");
    return text;
}

TKVCurrency ToCurrency(const QString &value)
{
    TKVCurrency amount;
    return TKVCurrency::TryParse(CorrigirDecimal(value), amount) ? amount : TKVCurrency();
}

// Rewrites step by step: "R$ 1,234.56-" loses its thousands comma, gets a decimal comma, loses R$,
// has the minus moved to the front and ends as "-1234,56". Blank text gives "0".
QString StringValueParser(const QString &strValue)
{
    QString text = Trim(strValue);
    if (text.isEmpty())
        return QStringLiteral("0");
    const qsizetype mark = decimalMark(text);
    const bool pointIsDecimal = mark >= 0 && text.at(mark) == QLatin1Char('.');
    if (pointIsDecimal) {
        text.remove(QLatin1Char(','));
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    } else {
        text.remove(QLatin1Char('.'));
    }
    // Parentheses mean a negative amount. They are handled while R$ is still inside, so "(R$ 10)"
    // becomes "-R$ 10" and ends as "-10".
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        text.replace(QLatin1Char('('), QLatin1Char('-'));
        text.remove(QLatin1Char(')'));
    }
    text.remove(QStringLiteral("R$"), Qt::CaseInsensitive);
    if (!text.isEmpty() && (text.endsWith(QLatin1Char('+')) || text.endsWith(QLatin1Char('-'))))
        text = text.right(1) + text.left(text.size() - 1);
    // Blanks go last because moving the sign can leave one behind it, as in "- 10".
    text.remove(QLatin1Char(' '));
    return text;
}

} // namespace KVString
