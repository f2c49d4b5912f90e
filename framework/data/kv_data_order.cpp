/*
 * Compares two column values so that a column can be sorted by what it holds. Compare places empty
 * values first, then uses the column's kind to choose numbers, dates, booleans or text; for the
 * remaining kinds the types of the two values decide. Each reader tries to turn a value into a key
 * and reports whether it could, and values it can't read go after the readable ones, in text
 * order. KindOf supplies the kind from a type name. Nothing is kept between calls except constant
 * lists of names, and every comparison gives -1, 0 or 1.
 */
#include "framework/data/kv_data_order.h"

#include "framework/data/kv_data_amount.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_ordem_alfabetica.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_date.h"

#include <QLocale>
#include <QStringList>
#include <QTime>
#include <cmath>
#include <limits>

namespace KVDataOrder {

namespace {

int sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// Needs only operator<, so it serves amounts, doubles and booleans alike. A NaN would come out
// equal to everything, which is why the readers refuse NaN before a key gets here.
template <typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool isText(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
}

// Blank text counts as empty, so "   " and a null take the same place. The empty date held as a
// number is not noticed here; dateOf finds that one.
bool isEmpty(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return isText(value) && value.toString().trimmed().isEmpty();
}

// Bool is not in the list, so a boolean value in a number column is not read as a number and goes
// after the numbers.
bool isWholeNumberType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

bool isRealType(int type) { return type == QMetaType::Double || type == QMetaType::Float; }

// A number: an exact amount when it is one (or a whole number in its range),
// else a binary number.
struct TNumber {
    // Tells which field holds the value: amount when true, real when false. The other field is
    // then meaningless, so set the flag together with the value.
    bool exact = false;
    TKVCurrency amount;
    double real = 0;
    double AsReal() const { return exact ? amount.ToDouble() : real; }
};

int compareNumbers(const TNumber &a, const TNumber &b)
{
    // Amounts are compared exactly only when both sides are exact. One binary side is enough to
    // bring both down to doubles.
    if (a.exact && b.exact)
        return threeWay(a.amount, b.amount);
    return threeWay(a.AsReal(), b.AsReal());
}

bool fromReal(double value, TNumber &out)
{
    // Refusing NaN makes byKey treat the value as no number, which gives it a definite place after
    // the numbers.
    if (std::isnan(value))
        return false;
    out.exact = false;
    out.real = value;
    return true;
}

// "R$ 1.234,56", "-R$ 5,00", "12,5%": the number without the currency sign or
// the percent sign.
QString numberPart(const QString &text)
{
    QString t = text.trimmed();
    // The percent sign is dropped without dividing by 100: "12,5%" is ordered as 12,5, so it comes
    // after "12".
    if (t.endsWith(QLatin1Char('%')))
        t = t.chopped(1).trimmed();
    QString sign;
    // The sign is set aside because it may stand before the currency sign. "-R$ 5,00" leaves "-"
    // and "R$ 5,00", then "5,00", and is returned as "-5,00".
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        sign = t.left(1);
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    return sign + t;
}

bool numberOfText(const QString &text, bool brazilianFirst, TNumber &out)
{
    const QString t = numberPart(text);
    if (t.isEmpty())
        return false;
    TKVCurrency amount;
    // A comma settles the format as Brazilian, so the decimal reading is not tried. Without one, a
    // point may group thousands or mark decimals, and brazilianFirst picks the reading to try
    // first; the other is the fallback.
    const bool comma = t.contains(QLatin1Char(','));
    bool read = false;
    if (comma)
        read = TKVCurrency::TryParse(t, amount);
    else if (brazilianFirst)
        read = TKVCurrency::TryParse(t, amount) || TKVCurrency::TryParseDecimal(t, amount);
    else
        read = TKVCurrency::TryParseDecimal(t, amount) || TKVCurrency::TryParse(t, amount);
    if (read) {
        out.exact = true;
        out.amount = amount;
        return true;
    }
    // Beyond an amount's range or its four decimals: a binary number.
    QString plain = t;
    // With a comma, the points are grouping and must go before the comma becomes the point:
    // "1.234,56789" turns into "1234.56789". The reverse order would delete the decimal point too.
    // A text with two commas ends up with two points and is refused.
    if (comma) {
        plain.remove(QLatin1Char('.'));
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    return ok && fromReal(value, out);
}

// Reads a value as a number by its stored type. The kind matters only for texts, where Integer
// selects the Brazilian reading first.
bool numberOf(const QVariant &value, TKVDataType kind, TNumber &out)
{
    if (KVDataAmount::IsAmount(value)) {
        out.exact = true;
        out.amount = value.value<TKVCurrency>();
        return true;
    }
    const int type = value.typeId();
    if (isWholeNumberType(type)) {
        // An unsigned value above the signed 64-bit maximum would turn negative in toLongLong
        // below, so it becomes a double here.
        if (type == QMetaType::ULongLong || type == QMetaType::ULong) {
            const qulonglong whole = value.toULongLong();
            if (whole > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
                return fromReal(static_cast<double>(whole), out);
        }
        const qint64 whole = value.toLongLong();
        try {
            out.amount = TKVCurrency::FromInteger(whole);
            out.exact = true;
            return true;
        } catch (const EKVError &) {
            // A whole number that FromInteger refuses is still a number; it keeps its place by
            // value, at double precision.
            return fromReal(static_cast<double>(whole), out);
        }
    }
    if (isRealType(type))
        return fromReal(value.toDouble(), out);
    if (isText(value))
        return numberOfText(value.toString(), kind == TKVDataType::Integer, out);
    return false;
}

// Dates as the program's date-time numbers.
enum class TDateRead { Date, Empty, None };

// The result has three states because the empty date must sort before the dates and unreadable
// text after them. out is meaningful only when the result is Date.
TDateRead dateOfText(const QString &text, TDateTime &out)
{
    const QString t = text.trimmed();
    const int blank = static_cast<int>(t.indexOf(QLatin1Char(' ')));
    const QString dayPart = blank < 0 ? t : t.left(blank);
    QDate date;
    if (KVDate::TryParseShortDate(dayPart, date)) {
        // A day without a time counts as midnight, so "05/03/2024" ties with "05/03/2024 00:00".
        QTime time(0, 0);
        if (blank >= 0) {
            const QString timePart = t.mid(blank + 1).trimmed();
            time = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(timePart, QStringLiteral("H:mm"));
            // A bad time rejects the whole text, even though its day was readable: "05/03/2024
            // abc" is ordered among the texts.
            if (!time.isValid())
                return TDateRead::None;
        }
        out = KVDate::FromQDateTime(QDateTime(date, time));
        return KVDate::Empty(out) ? TDateRead::Empty : TDateRead::Date;
    }
    const QStringList monthYear = t.split(QLatin1Char('/'));
    // The sizes limit this to a month of up to two characters and a four-character year: "2/2024"
    // gives 1 February 2024, while "13/2024" has no valid first day and gives None.
    if (monthYear.size() == 2 && monthYear.at(0).size() <= 2 && monthYear.at(1).size() == 4) {
        bool monthOk = false, yearOk = false;
        const int month = monthYear.at(0).toInt(&monthOk);
        const int year = monthYear.at(1).toInt(&yearOk);
        const QDate first(year, month, 1);
        if (monthOk && yearOk && first.isValid()) {
            out = KVDate::FromQDate(first);
            return TDateRead::Date;
        }
        return TDateRead::None;
    }
    const QDate iso = QDate::fromString(t, Qt::ISODate);
    if (iso.isValid()) {
        out = KVDate::FromQDate(iso);
        return KVDate::Empty(out) ? TDateRead::Empty : TDateRead::Date;
    }
    const QDateTime isoTime = QDateTime::fromString(t, Qt::ISODate);
    if (isoTime.isValid()) {
        out = KVDate::FromQDateTime(isoTime);
        return KVDate::Empty(out) ? TDateRead::Empty : TDateRead::Date;
    }
    return TDateRead::None;
}

TDateRead dateOf(const QVariant &value, TDateTime &out)
{
    const int type = value.typeId();
    if (type == QMetaType::QDate) {
        // An invalid date is Empty, not None, so it goes before the real dates instead of after
        // them.
        if (!value.toDate().isValid())
            return TDateRead::Empty;
        out = KVDate::FromQDate(value.toDate());
    } else if (type == QMetaType::QDateTime) {
        if (!value.toDateTime().isValid())
            return TDateRead::Empty;
        out = KVDate::FromQDateTime(value.toDateTime());
    } else if (isRealType(type) || isWholeNumberType(type)) {
        // A number is taken directly as the program's date-time number, with the fraction as the
        // time of day.
        out = value.toDouble();
        if (std::isnan(out))
            return TDateRead::None;
    } else if (isText(value)) {
        return dateOfText(value.toString(), out);
    } else {
        return TDateRead::None;
    }
    // A value that was read without trouble can still be the program's empty date, so the number,
    // QDate and QDateTime branches all end in this check.
    return KVDate::Empty(out) ? TDateRead::Empty : TDateRead::Date;
}

bool booleanOf(const QVariant &value, bool &out)
{
    const int type = value.typeId();
    if (type == QMetaType::Bool) {
        out = value.toBool();
        return true;
    }
    if (isWholeNumberType(type)) {
        // Any non-zero whole number is true, so 1 and 2 take the same place.
        out = value.toLongLong() != 0;
        return true;
    }
    if (!isText(value))
        return false;
    // Lower case lets "Sim" and "NÃO" match the lists. A text in neither list is not a boolean and
    // goes after both values.
    const QString t = value.toString().trimmed().toLower();
    static const QStringList yes = {
        QStringLiteral("true"), QStringLiteral("sim"), QStringLiteral("s"), QStringLiteral("1")};
    static const QStringList no = {QStringLiteral("false"),
                                   QStringLiteral("não"),
                                   QStringLiteral("nao"),
                                   QStringLiteral("n"),
                                   QStringLiteral("0")};
    if (yes.contains(t)) {
        out = true;
        return true;
    }
    if (no.contains(t)) {
        out = false;
        return true;
    }
    return false;
}

// Values read as keys of one kind come first, by the key; the others after
// them, in text order.
template <typename Key, typename Read, typename Order>
int byKey(const QVariant &left, const QVariant &right, Read read, Order order)
{
    Key a{}, b{};
    const bool readLeft = read(left, a);
    const bool readRight = read(right, b);
    // order runs only when both reads succeeded, since a failed read may leave its key at the
    // default.
    if (readLeft && readRight)
        return order(a, b);
    if (readLeft != readRight)
        return readLeft ? -1 : 1;
    return CompareTexts(left.toString(), right.toString());
}

int compareAsNumbers(const QVariant &left, const QVariant &right, TKVDataType kind)
{
    // The lambda carries the kind to both reads, so "1.234" means the same number on either side.
    return byKey<TNumber>(
        left, right, [kind](const QVariant &v, TNumber &n) { return numberOf(v, kind, n); }, compareNumbers);
}

// Does not use byKey, which knows only read or not read; here the order is Empty, then Date, then
// None.
int compareAsDates(const QVariant &left, const QVariant &right)
{
    TDateTime a = 0, b = 0;
    const TDateRead readLeft = dateOf(left, a);
    const TDateRead readRight = dateOf(right, b);
    // Must come before the other tests: it settles every pair with an empty date, so two empties
    // tie whatever numbers were left in a and b.
    if (readLeft == TDateRead::Empty || readRight == TDateRead::Empty)
        return readLeft == readRight ? 0 : (readLeft == TDateRead::Empty ? -1 : 1);
    if (readLeft == TDateRead::Date && readRight == TDateRead::Date)
        return threeWay(a, b);
    if (readLeft != readRight)
        return readLeft == TDateRead::Date ? -1 : 1;
    return CompareTexts(left.toString(), right.toString());
}

int compareAsBooleans(const QVariant &left, const QVariant &right)
{
    return byKey<bool>(left, right, booleanOf, threeWay<bool>);
}

// Judges by stored type alone. The text "10" is not a number value, so texts in a String or
// Unknown column stay in text order.
bool isNumberValue(const QVariant &value)
{
    const int type = value.typeId();
    return KVDataAmount::IsAmount(value) || isWholeNumberType(type) || isRealType(type);
}

bool isDateValue(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

} // namespace

TKVDataType KindOf(const QString &typeName)
{
    // The lists are in lower case and matched whole, so a name with a size, such as
    // "decimal(15,2)", gives Unknown. "float" and "double" give Currency; Float is never returned
    // here.
    const QString name = typeName.trimmed().toLower();
    static const QStringList amounts = {QStringLiteral("currency"),
                                        QStringLiteral("float"),
                                        QStringLiteral("bcd"),
                                        QStringLiteral("fmtbcd"),
                                        QStringLiteral("extended"),
                                        QStringLiteral("double"),
                                        QStringLiteral("single"),
                                        QStringLiteral("decimal"),
                                        QStringLiteral("numeric")};
    static const QStringList wholes = {QStringLiteral("integer"),
                                       QStringLiteral("smallint"),
                                       QStringLiteral("largeint"),
                                       QStringLiteral("word"),
                                       QStringLiteral("autoinc"),
                                       QStringLiteral("longword"),
                                       QStringLiteral("shortint"),
                                       QStringLiteral("byte"),
                                       QStringLiteral("bigint"),
                                       QStringLiteral("int")};
    static const QStringList dates = {QStringLiteral("date"), QStringLiteral("datetime"), QStringLiteral("timestamp")};
    static const QStringList texts = {QStringLiteral("string"),
                                      QStringLiteral("widestring"),
                                      QStringLiteral("memo"),
                                      QStringLiteral("widememo"),
                                      QStringLiteral("fixedchar"),
                                      QStringLiteral("fixedwidechar"),
                                      QStringLiteral("fmtmemo"),
                                      QStringLiteral("varchar")};
    if (amounts.contains(name))
        return TKVDataType::Currency;
    if (wholes.contains(name))
        return TKVDataType::Integer;
    if (dates.contains(name))
        return TKVDataType::Date;
    if (name == QLatin1String("boolean"))
        return TKVDataType::Boolean;
    if (texts.contains(name))
        return TKVDataType::String;
    return TKVDataType::Unknown;
}

int Compare(const QVariant &left, const QVariant &right, TKVDataType kind)
{
    const bool emptyLeft = isEmpty(left);
    const bool emptyRight = isEmpty(right);
    // Settled before the kind is looked at, so empties come first in every column and the readers
    // below never receive a null or blank text.
    if (emptyLeft || emptyRight)
        return emptyLeft == emptyRight ? 0 : (emptyLeft ? -1 : 1);
    switch (kind) {
    case TKVDataType::Currency:
    case TKVDataType::Float:
    case TKVDataType::Integer:
        return compareAsNumbers(left, right, kind);
    case TKVDataType::Date:
        return compareAsDates(left, right);
    case TKVDataType::Boolean:
        return compareAsBooleans(left, right);
    default:
        break;
    }
    // Both sides must be numbers; a number beside a text falls through to text order. The Currency
    // passed on has no effect, because the kind changes only how texts are read.
    if (isNumberValue(left) && isNumberValue(right))
        return compareAsNumbers(left, right, TKVDataType::Currency);
    if (isDateValue(left) && isDateValue(right))
        return compareAsDates(left, right);
    if (left.typeId() == QMetaType::Bool && right.typeId() == QMetaType::Bool)
        return compareAsBooleans(left, right);
    return CompareTexts(left.toString(), right.toString());
}

int CompareTexts(const QString &left, const QString &right)
{
    const int order = KVOrdemAlfabetica::CompararComCaixa(left, right);
    if (order != 0)
        return sign(order);
    // A plain character comparison gives 0 only for identical texts, so texts the alphabetical
    // order holds equal still get a fixed order. sign reduces the result to -1, 0 or 1.
    return sign(left.compare(right));
}

} // namespace KVDataOrder
