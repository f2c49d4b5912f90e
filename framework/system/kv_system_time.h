#pragma once
// Time of day of a date-time value.
#include "framework/system/kv_system_date.h"

#include <QString>
#include <QTime>

namespace KVTime {

// HH:mm:ss of the value's time of day.
QString ToString(TDateTime value);
// The time of day (milliseconds rounded).
QTime ToQTime(TDateTime value);

} // namespace KVTime
