#pragma once
// Date-time values as the program keeps them: days since 30/12/1899, the time of
// day as the fraction. Any value on 30/12/1899 is the empty date (no date).
#include <QDate>
#include <QDateTime>
#include <QString>

using TDateTime = double;

namespace KVDate {

// The current local date and time.
TDateTime CurrentDate();
int Day(TDateTime dData);
int Month(TDateTime dData);
int Year(TDateTime dData);
// True for any value on 30/12/1899.
bool Empty(TDateTime dData);
// Same calendar day (times ignored).
bool Equals(TDateTime dateA, TDateTime dateB);
// dd/MM/yyyy; empty text for the empty date.
QString ToString(TDateTime value);
// yyyy-mm-dd.
QString ToXMLDate(TDateTime dData);
// Reads yyyy-mm-dd; raises EKVError when the text is not such a date.
TDateTime XMLDateToDate(const QString &xmlDate);

// Bridges to Qt's types. An invalid QDate gives the empty date and the empty
// date gives an invalid QDate.
TDateTime FromQDate(const QDate &date);
TDateTime FromQDateTime(const QDateTime &dateTime);
QDate ToQDate(TDateTime value);
QDateTime ToQDateTime(TDateTime value);
TDateTime EncodeDate(int year, int month, int day);

// Reads the short date form d/M/yyyy (day and month of one or two digits, a
// four-digit year). Surrounding blanks are not accepted.
bool TryParseShortDate(const QString &text, QDate &date);

} // namespace KVDate
