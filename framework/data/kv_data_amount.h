#pragma once
// Amounts in data sets. An amount field of an in-memory table holds the exact amount
// itself, a QVariant of TKVCurrency, never a binary number; whatever is written to such
// a field becomes one here, and a query binds one as its decimal text. A binary number
// (double) is no amount: the one place where a double becomes one is FromWidgetDouble.
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QVariant>

namespace KVDataAmount {

// The value an amount field holds. Its text (QVariant::toString) is ToText: the form in
// which the database gives a NUMERIC column.
QVariant ToVariant(const TKVCurrency &value);
// True when value holds an amount.
bool IsAmount(const QVariant &value);
// True when value holds a binary number (double or float).
bool IsBinaryNumber(const QVariant &value);
// The amount value stands for: an amount itself; a whole number; a decimal text with
// '.' (sign, exponent and blanks around allowed) rounded to four decimals, halves to
// even. Null, invalid or a blank text give 0. False, leaving result unchanged, for a
// binary number, for any other value and for an amount beyond the type's range.
bool TryFromVariant(const QVariant &value, TKVCurrency &result);
// As TryFromVariant; raises EKVError "Valor inválido: <text>" for any other value.
TKVCurrency FromVariant(const QVariant &value);
// The shortest exact decimal text of an amount, with '.' ("1234.5", "0", "-0.05").
QString ToText(const TKVCurrency &value);
// The amount a widget that edits numbers as doubles (a spin box) hands back: its value
// rounded once to four decimals, halves to even; the caller rounds it to the decimals
// the widget shows. Only for such widgets. Raises EKVError when the value is not finite
// or beyond the type's range.
TKVCurrency FromWidgetDouble(double value);

} // namespace KVDataAmount
