#pragma once
// The order of a column's values by the kind of values the column holds: amounts
// and numbers by value, dates by date, texts in Portuguese alphabetical order. A
// grid sorts its rows by it (framework/ui/kv_grid_filter.h).
#include "framework/data/kv_data_field.h"

#include <QString>
#include <QVariant>

namespace KVDataOrder {

// The kind of values of a column of that type name, as a data set or a grid
// column names it (case ignored): "Currency", "Float", "BCD", "FMTBcd" give
// Currency (amounts and any number with decimals); "Integer", "SmallInt",
// "LargeInt", "Word", "AutoInc" give Integer; "Date", "DateTime", "TimeStamp"
// give Date; "Boolean" gives Boolean; "String", "Memo", "WideMemo" give String;
// any other name or an empty one gives Unknown.
TKVDataType KindOf(const QString &typeName);

// Compares two values of a column of that kind: below 0 when left comes first,
// 0 when they take the same place, above 0 when right comes first.
//  - Empty values (null, an empty or blank text, the empty date) come first.
//  - Currency, Float and Integer: by value; an amount (TKVCurrency), a whole or
//    binary number, or a text of one: Brazilian ("-1.234,56", "10", "R$ 5,00",
//    "12,5%") or the database's decimal text with '.' ("-1234.56"). A text
//    without a ',' is read as decimal text first (for Integer as Brazilian
//    first: "1.234" is one thousand two hundred and thirty-four). Texts that are
//    no number come after every number, among them in text order.
//  - Date: by date and time; a QDate or QDateTime, the program's date-time
//    number (days since 30/12/1899), or a text "dd/mm/yyyy" (with a time
//    "hh:mm" or "hh:mm:ss" after it), "mm/yyyy" (the month's first day) or
//    "yyyy-mm-dd" (with "Thh:mm:ss"). Other texts after every date.
//  - Boolean: false before true.
//  - String and Unknown: two numbers, two dates or two booleans by value; any
//    other pair by CompareTexts of their texts.
int Compare(const QVariant &left, const QVariant &right, TKVDataType kind);

// Portuguese alphabetical order: letters by the letter, then accents, then case
// ("Abel" < "Ágata" < "avó" < "Avó" < "Bento"; "São Bento" < "Suzanápolis" <
// "Suzano"); digits before letters. Texts the order finds equal but that differ
// are told apart by their characters, so that equal means the same text.
int CompareTexts(const QString &left, const QString &right);

} // namespace KVDataOrder
