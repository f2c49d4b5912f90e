#include "framework/system/kv_system_strings.h"

namespace KVString {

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

bool Equals(const QString &a, const QString &b)
{
    return Trim(a).toUpper() == Trim(b).toUpper();
}

} // namespace KVString
