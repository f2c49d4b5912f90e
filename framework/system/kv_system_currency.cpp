/*
 * Does exact money arithmetic on a 64-bit count of ten-thousandths, so 1,50 is held as 15000
 * units. Text is split into sign, integer and fraction digits and assembled into units; for output
 * the units are rounded first and then written digit by digit. Arithmetic that would pass the
 * 64-bit range raises EKVError, while the TryParse methods return false and leave the result as it
 * was.
 */
#include "framework/system/kv_system_currency.h"

#include "framework/system/kv_exception.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

[[noreturn]] void overflow() { throw EKVError(QStringLiteral("Valor fora do intervalo permitido.")); }

qint64 checkedAdd(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (qAddOverflow(a, b, &r))
        overflow();
    return r;
}

qint64 checkedMul(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (qMulOverflow(a, b, &r))
        overflow();
    return r;
}

// Has no overflow check: n must stay small, and RoundTo, its caller, passes 0 to 4.
qint64 pow10(int n)
{
    qint64 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

int checkDecimals(int decimals)
{
    if (decimals < 0 || decimals > 4)
        throw EKVError(QStringLiteral("Número de casas decimais inválido: ") + QString::number(decimals));
    return decimals;
}

// units rounded to a multiple of step, halves to even.
qint64 roundUnits(qint64 units, qint64 step)
{
    // A step of 1 means all four decimals are kept, so there is nothing to round.
    if (step == 1)
        return units;
    qint64 q = units / step;
    const qint64 r = units % step; // same sign as units
    const qint64 twice = (r < 0 ? -r : r) * 2;
    // With step 100, 12350 gives q 123 and r 50: exactly half with q odd, so it goes up to 12400.
    // 12250 has q 122, already even, and becomes 12200. The doubled remainder stays below 20000
    // and cannot overflow.
    if (twice > step || (twice == step && (q % 2) != 0))
        q += units < 0 ? -1 : 1;
    // Rounding away from zero near the limits can pass the range, hence the checked product.
    return checkedMul(q, step);
}

// Sign, integer digits and up to four fraction digits into units.
bool unitsFrom(bool negative, const QString &integerDigits, const QString &fraction, qint64 &units)
{
    // More than four decimals are refused rather than rounded, even when the extra ones are zeros.
    if (fraction.size() > 4)
        return false;
    qint64 value = 0;
    for (const QChar c : integerDigits) {
        // The patterns let through only the digits 0 to 9, so subtracting '0' gives the digit's
        // value.
        if (qMulOverflow(value, qint64(10), &value) || qAddOverflow(value, qint64(c.unicode() - '0'), &value))
            return false;
    }
    qint64 frac = 0;
    // Missing places count as zero: "5" becomes 5000 and "05" becomes 500.
    for (int i = 0; i < 4; ++i)
        frac = frac * 10 + (i < fraction.size() ? fraction.at(i).unicode() - '0' : 0);
    if (qMulOverflow(value, TKVCurrency::Scale, &value) || qAddOverflow(value, frac, &value))
        return false;
    units = negative ? -value : value;
    return true;
}

// Expects a pattern whose groups are 1 the sign, 2 the integer digits and 3 the fraction. A null
// groupMark means that the integer part has no marks to take out.
bool parseWith(const QRegularExpression &pattern, const QString &text, QChar groupMark, qint64 &units)
{
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    QString integerDigits = m.captured(2);
    if (!groupMark.isNull())
        integerDigits.remove(groupMark);
    // The integer part may be left out: ",50" reads as 0,50, which is 5000 units.
    if (integerDigits.isEmpty())
        integerDigits = QStringLiteral("0");
    return unitsFrom(m.captured(1) == QLatin1String("-"), integerDigits, m.captured(3), units);
}

} // namespace

TKVCurrency TKVCurrency::FromInteger(qint64 value) { return TKVCurrency(checkedMul(value, Scale)); }

TKVCurrency TKVCurrency::FromDouble(double value)
{
    // Under the default rounding mode nearbyint takes halves to even, as roundUnits does.
    const double scaled = std::nearbyint(value * Scale);
    // The limit lies a little under 2^63, about 9.223e18, so the cast below is always defined. NaN
    // and infinities fail the first test.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        overflow();
    return TKVCurrency(static_cast<qint64>(scaled));
}

bool TKVCurrency::TryParse(const QString &text, TKVCurrency &result)
{
    // Points are accepted only between full groups of three: "1.234,56" gives 1234 * 10000 + 5600
    // = 12345600 units, "1.234" is one thousand two hundred and thirty-four, and "1234.56" is
    // refused.
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?$"));
    const QString t = text.trimmed();
    // Each part of the pattern is optional, so these texts would match it and read as zero.
    if (t.isEmpty() || t == QLatin1String(",") || t == QLatin1String("-") || t == QLatin1String("+"))
        return false;
    qint64 units = 0;
    if (!parseWith(pattern, t, QLatin1Char('.'), units))
        return false;
    result = TKVCurrency(units);
    return true;
}

TKVCurrency TKVCurrency::Parse(const QString &text)
{
    TKVCurrency result;
    if (!TryParse(text, result))
        throw EKVError(QStringLiteral("Valor inválido: ") + text);
    return result;
}

QString TKVCurrency::TypedTextError(const QString &text)
{
    return QStringLiteral("Valor inválido: ") + text.trimmed() +
           QStringLiteral("\r\nDigite o valor com vírgula antes dos centavos, por exemplo 1234,56 ou 1.234,56 "
                          "(negativo: -1234,56).");
}

namespace {

// The plain text a stored decimal reads as: an optional "-", one to thirteen digits and
// an optional point with one to four decimals. Anything else is left to the pattern,
// which refuses what passes the range. The digits are read only up to those limits: the
// fourteenth integer digit or the fifth decimal ends the reading before any sum could
// pass the integer's range, however long the text.
constexpr int kPlainDigits = 13;
constexpr int kPlainDecimals = 4;

// False means only that the text is not in the plain form, not that it is invalid. There is no
// trimming here: " 5", "+5", "5." and ".5" are all left to the pattern.
bool plainDecimal(const QString &text, qint64 &units)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = c + text.size();
    const bool negative = c != end && *c == u'-';
    if (negative)
        ++c;
    const auto digit = [](char16_t x) { return x >= u'0' && x <= u'9'; };
    qint64 value = 0;
    int digits = 0;
    for (; c != end && digit(*c); ++c, ++digits) {
        if (digits == kPlainDigits)
            return false;
        value = value * 10 + (*c - u'0');
    }
    if (digits == 0)
        return false;
    qint64 frac = 0;
    int decimals = 0;
    if (c != end) {
        if (*c != u'.')
            return false;
        for (++c; c != end && digit(*c); ++c, ++decimals) {
            if (decimals == kPlainDecimals)
                return false;
            frac = frac * 10 + (*c - u'0');
        }
        if (c != end || decimals == 0)
            return false;
    }
    // Brings the fraction to four places: for "12.5" frac goes from 5 to 5000, and the value
    // becomes 120000 + 5000 = 125000 units.
    for (int i = decimals; i < kPlainDecimals; ++i)
        frac *= 10;
    // Needs no overflow check: thirteen integer digits and four decimals stay below 10^17.
    value = value * TKVCurrency::Scale + frac;
    units = negative ? -value : value;
    return true;
}

} // namespace

bool TKVCurrency::TryParseDecimal(const QString &text, TKVCurrency &result)
{
    // Tried first because it spares the regular expression for the usual stored text.
    if (qint64 units = 0; plainDecimal(text, units)) {
        result = TKVCurrency(units);
        return true;
    }
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("-") || t == QLatin1String("+"))
        return false;
    qint64 units = 0;
    if (!parseWith(pattern, t, QChar(), units))
        return false;
    result = TKVCurrency(units);
    return true;
}

TKVCurrency TKVCurrency::ParseDecimal(const QString &text)
{
    TKVCurrency result;
    if (!TryParseDecimal(text, result))
        throw EKVError(QStringLiteral("Valor inválido: ") + text);
    return result;
}

TKVCurrency TKVCurrency::RoundTo(int decimals) const
{
    // checkDecimals runs first, so the exponent stays between 0 and 4: two decimals give a step of
    // 100, four give 1.
    return TKVCurrency(roundUnits(m_units, pow10(4 - checkDecimals(decimals))));
}

namespace {

// Integer part and fraction digits of a rounded amount.
QString plainText(qint64 units, int decimals, QChar decimalMark, QChar groupMark)
{
    const bool negative = units < 0;
    // Magnitude as unsigned so the smallest value has a positive form.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    // Written once, from the last character back, into room for the widest text: a
    // sign, 15 digits and 4 group marks, the decimal mark and 4 decimals (amounts
    // are printed in every cell of a report, so no piece is made and joined).
    char16_t text[32];
    char16_t *const end = text + std::size(text);
    char16_t *at = end;
    if (decimals > 0) {
        // All four decimals are split off and only the first ones are written. The callers have
        // rounded already, so those dropped are zeros: 5600 at two decimals gives "56".
        quint64 fraction = magnitude % quint64(TKVCurrency::Scale);
        char16_t digits[4];
        for (int i = 3; i >= 0; --i, fraction /= 10)
            digits[i] = char16_t(u'0' + fraction % 10);
        for (int i = std::min(decimals, 4) - 1; i >= 0; --i)
            *--at = digits[i];
        *--at = decimalMark.unicode();
    }
    quint64 integer = magnitude / quint64(TKVCurrency::Scale);
    // The test of count writes at least one digit, so half a unit of money shows as "0,50". A
    // group mark goes in before the fourth digit from the right, the seventh and so on.
    for (int count = 0; count == 0 || integer > 0; ++count, integer /= 10) {
        if (count > 0 && count % 3 == 0 && !groupMark.isNull())
            *--at = groupMark.unicode();
        *--at = char16_t(u'0' + integer % 10);
    }
    if (negative && magnitude != 0)
        *--at = u'-';
    // The buffer has no terminating zero, so the length is given.
    return QString(reinterpret_cast<const QChar *>(at), end - at);
}

} // namespace

QString TKVCurrency::ToString(int decimals, bool thousands) const
{
    // Rounding comes before the sign is decided: -40 units at two decimals round to 0 and show as
    // "0,00", without a minus.
    const qint64 rounded = RoundTo(decimals).m_units;
    return plainText(rounded, decimals, QLatin1Char(','), thousands ? QLatin1Char('.') : QChar());
}

QString TKVCurrency::ToDecimalText(int decimals) const
{
    const qint64 rounded = RoundTo(decimals).m_units;
    // A decimal point and no group marks: the form that TryParseDecimal reads.
    return plainText(rounded, decimals, QLatin1Char('.'), QChar());
}

TKVCurrency TKVCurrency::operator-() const
{
    // The smallest value has no positive counterpart in 64 bits.
    if (m_units == std::numeric_limits<qint64>::min())
        overflow();
    return TKVCurrency(-m_units);
}

TKVCurrency TKVCurrency::operator+(const TKVCurrency &other) const
{
    return TKVCurrency(checkedAdd(m_units, other.m_units));
}

TKVCurrency TKVCurrency::operator-(const TKVCurrency &other) const
{
    qint64 r = 0;
    // Subtracts directly instead of adding the negated amount, which would fail for the smallest
    // value even where the difference fits.
    if (qSubOverflow(m_units, other.m_units, &r))
        overflow();
    return TKVCurrency(r);
}

// The factor is a plain count, not an amount in units: 2,50 times 3 is 25000 * 3 = 75000 units, or
// 7,50.
TKVCurrency TKVCurrency::operator*(qint64 factor) const { return TKVCurrency(checkedMul(m_units, factor)); }

// The sum is complete before it is assigned, so an overflow leaves this amount unchanged; the two
// operators below work the same way.
TKVCurrency &TKVCurrency::operator+=(const TKVCurrency &other)
{
    *this = *this + other;
    return *this;
}

TKVCurrency &TKVCurrency::operator-=(const TKVCurrency &other)
{
    *this = *this - other;
    return *this;
}

TKVCurrency &TKVCurrency::operator*=(qint64 factor)
{
    *this = *this * factor;
    return *this;
}
