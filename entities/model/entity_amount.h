#pragma once
// Amount columns read from queries, data sets and in-memory tables as exact values.
// Queries give scaled columns already rounded to the column's decimals; values from
// other sources (doubles, longer texts) are rounded here the same way.
#include "framework/system/kv_system_currency.h"

#include <QPair>
#include <QStringList>
#include <QVariant>

namespace KVEntityAmount {

// Null or empty gives 0; otherwise the value rounded to decimals places (0 to 4,
// halves to even). Raises EKVError for text that is not a number.
TKVCurrency FromVariant(const QVariant &value, int decimals = 2);

// The column of the first row sql finds in the current quarter (the operator and
// quarter bound as :pid_operadora and :pid_trimestre, then params); 0 when none.
TKVCurrency DoTrimestre(const QStringList &sql, const QList<QPair<QString, QVariant>> &params, const QString &column,
                        const QString &action);

} // namespace KVEntityAmount
