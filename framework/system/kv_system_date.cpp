/*
 * Converts between day-count doubles, Qt dates and the texts dd/MM/yyyy and yyyy-mm-dd. Calendar
 * arithmetic starts from one fixed epoch, and the time of day is cut off before a value is
 * compared, tested for empty or printed as a date. Conversions back to a double pass through
 * FromQDate, which turns an invalid date into 0, the empty date.
 */
#include "framework/system/kv_system_date.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_time.h"

#include <cmath>

namespace KVDate {

namespace {

const QDate &epoch()
{
    static const QDate day(1899, 12, 30);
    return day;
}

// The day count; negative values keep their day in the integer part.
qint64 dayNumber(TDateTime value) { return static_cast<qint64>(std::trunc(value)); }

QDate datePart(TDateTime value) { return epoch().addDays(dayNumber(value)); }

// Takes ASCII digits only, so a sign, a blank or empty text is refused before toInt sees it.
// Callers pass at most four characters, so the number cannot overflow.
bool readNumber(const QString &text, int &value)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    value = text.toInt();
    return true;
}

} // namespace

TDateTime CurrentDate() { return FromQDateTime(QDateTime::currentDateTime()); }

int Day(TDateTime dData) { return datePart(dData).day(); }

int Month(TDateTime dData) { return datePart(dData).month(); }

int Year(TDateTime dData) { return datePart(dData).year(); }

bool Empty(TDateTime dData) { return dayNumber(dData) == 0; }

bool Equals(TDateTime dateA, TDateTime dateB) { return dayNumber(dateA) == dayNumber(dateB); }

QString ToString(TDateTime value)
{
    if (Empty(value))
        return QString();
    return datePart(value).toString(QStringLiteral("dd/MM/yyyy"));
}

// The empty date gets no special text here: 0 gives 1899-12-30, unlike ToString.
QString ToXMLDate(TDateTime dData)
{
    const QDate d = datePart(dData);
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

TDateTime XMLDateToDate(const QString &xmlDate)
{
    int day = 0, month = 0, year = 0;
    if (xmlDate.size() == 10 && readNumber(xmlDate.mid(8, 2), day) && readNumber(xmlDate.mid(5, 2), month) &&
        readNumber(xmlDate.mid(0, 4), year)) {
        const QDate d(year, month, day);
        // 2023-02-29 splits into three good numbers but is no real day, so it ends in the error
        // below.
        if (d.isValid())
            return FromQDate(d);
    }
    throw EKVError(QStringLiteral("Data enviada não está no formato XML(yyyy-mm-dd) ") + xmlDate);
}

TDateTime FromQDate(const QDate &date)
{
    if (!date.isValid())
        return 0;
    return static_cast<TDateTime>(epoch().daysTo(date));
}

TDateTime FromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const double days = FromQDate(dateTime.date());
    // 29/12/1899 06:00 is day -1 with fraction 0.25, kept as -1.25; adding would give -0.75, which
    // truncates to the empty day.
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the time stays a positive fraction of a negative day.
    return days < 0 ? days - fraction : days + fraction;
}

QDate ToQDate(TDateTime value)
{
    if (Empty(value))
        return QDate();
    return datePart(value);
}

QDateTime ToQDateTime(TDateTime value)
{
    if (Empty(value))
        return QDateTime();
    return QDateTime(datePart(value), KVTime::ToQTime(value));
}

// An impossible combination such as 30/02 gives 0, the empty date, without an error.
TDateTime EncodeDate(int year, int month, int day) { return FromQDate(QDate(year, month, day)); }

bool TryParseShortDate(const QString &text, QDate &date)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3 || parts.at(0).size() > 2 || parts.at(1).size() > 2 || parts.at(2).size() != 4)
        return false;
    int day = 0, month = 0, year = 0;
    if (!readNumber(parts.at(0), day) || !readNumber(parts.at(1), month) || !readNumber(parts.at(2), year))
        return false;
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    // Assigned only after every check, so a refused text leaves the caller's date as it was.
    date = d;
    return true;
}

} // namespace KVDate
