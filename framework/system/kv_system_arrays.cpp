/*
 * Answers whether a list holds a text or an integer, and joins texts for a message; an empty list
 * matches nothing and joins to an empty text.
 */
#include "framework/system/kv_system_arrays.h"

#include "framework/system/kv_system_strings.h"

#include <algorithm>

namespace KVArray {

bool MatchStr(const QString &valueStr, const QStringList &arrayString)
{
    return std::any_of(
        arrayString.begin(), arrayString.end(), [&](const QString &s) { return KVString::Equals(s, valueStr); });
}

bool MatchInteger(int valueInt, const QList<int> &arrayInteger) { return arrayInteger.contains(valueInt); }

QString GetMessage(const QStringList &arrayString) { return arrayString.join(QStringLiteral(", ")); }

} // namespace KVArray
