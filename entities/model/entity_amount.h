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

// The shortest exact decimal text of an amount ("1234.5", "0", "-0.05"): the form in
// which queries give NUMERIC columns and in which a model keeps its amounts.
QString ToText(const TKVCurrency &value);

// The value bound to a NUMERIC column of that scale: the amount rounded exactly to it
// (halves to even) as decimal text, which the driver stores as written.
QVariant ToParam(const TKVCurrency &value, int decimals = 2);

// The amount column of the first row of table in the current quarter (the operator
// and quarter of the application) whose text columns hold the texts given; 0 when
// none. The texts come from edit dialogs as typed: each is compared cast, so that a
// text longer than its column simply matches nothing. table and the column names are
// the caller's fixed names, never input.
TKVCurrency DoTrimestre(const QString &table,
                        const QString &column,
                        const QList<QPair<QString, QString>> &textos,
                        const QString &action);

} // namespace KVEntityAmount
