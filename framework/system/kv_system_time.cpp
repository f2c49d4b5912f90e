/*
 * Takes the time of day from the fraction of a date-time value, where 0.75 is 18:00, and writes it
 * as text.
 */
#include "framework/system/kv_system_time.h"

#include <cmath>

namespace KVTime {

QTime ToQTime(TDateTime value)
{
    double whole = 0;
    // The sign is dropped, so -1.25 also reads as 06:00.
    const double fraction = std::fabs(std::modf(value, &whole));
    qint64 ms = std::llround(fraction * 86400000.0);
    // Rounding can reach a full day, which QTime cannot hold, so the last millisecond is used.
    if (ms >= 86400000)
        ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QString ToString(TDateTime value) { return ToQTime(value).toString(QStringLiteral("HH:mm:ss")); }

} // namespace KVTime
