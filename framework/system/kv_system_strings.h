#pragma once
// Text operations shared by the whole program. "Blank" means empty after Trim.
// Number texts use the Brazilian settings: decimal ",", date dd/MM/yyyy.
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_types.h"

#include <QString>
#include <QStringList>

namespace KVString {

// Removes blanks and control characters (code <= 32) at both ends.
QString Trim(const QString &value);
int Length(const QString &value);
bool Empty(const QString &value);
// Both texts trimmed, then compared upper-cased.
bool Equals(const QString &a, const QString &b);
// Prefix / suffix tests ignoring case.
bool Startswith(const QString &text, const QString &searchValue);
bool Endswith(const QString &text, const QString &searchValue);
// Replaces every occurrence of oldValue, ignoring case.
QString Replace(const QString &sourceString, const QString &oldValue, const QString &newValue);
QString ToUpper(const QString &value);
QString ToLower(const QString &value);

// Clears sl and fills it with the fields of value. Only the delimiter separates;
// a field opened by a double quote runs to its closing quote and may hold the
// delimiter ("" inside stands for one quote). An empty text gives no field.
void Split(const QString &value, QStringList &sl, QChar delimiter = QLatin1Char(';'));
// Drops trailing empty entries while sl holds more than qtCampos entries.
void RemoveLastEmptyFields(QStringList &sl, int qtCampos);
// Number of ';' fields of the trimmed text (0 when blank).
int XParamCount(const QString &cString);
// The nParameter-th (1-based) ';' field, untrimmed; empty when missing.
QString XParamStr(int nParameter, const QString &cString);

// Trimmed value left-padded with '0'; a value that is not numeric counts as empty.
QString StrZero(const QString &value, int len);
// value repeated and cut to exactly count characters.
QString Replicate(const QString &value, int count);
QString Space(int count);
// Trimmed value at the left, filled on the right with sChar up to width.
QString PadLeft(const QString &value, int width, const QString &sChar);
QString QuotedStr(const QString &value, const QString &delimiter);
// count characters from startPos (1-based).
QString Substring(const QString &value, int startPos, int count);
// How many characters of text equal the one-character value.
int CountOcurrs(const QString &value, const QString &text);
// 1 + the blanks of the trimmed text; 0 when blank.
int WordCount(const QString &value);

// Not blank and made of digits 0-9 only.
bool IsNumeric(const QString &value);
// Converts to a number with decimal ",".
bool IsDecimal(const QString &value);
// Every character is a letter A-Z once upper-cased (true for an empty text).
bool IsString(const QString &value);
// The digits of value, in order.
QString RetornaNumerico(const QString &value);
QString RemoveAccents(const QString &value);

// Lays the raw value into an edit mask "mask;save;blank" (# digit, 0 digit,
// 9 digit, L/l letter, A/a letter or digit, C/c any character, > upper case,
// < lower case, \ next character literal). A character that does not fit its
// position shows the blank character; missing characters show it too.
QString ApplyEditMask(const QString &value, const QString &editMask);
QString FormatMask(const QString &value, TFormatMask formatMask);

// The entries joined with ", ".
QString GetMessage(const QStringList &sl);

// "S", "SIM" or "TRUE" (any case).
bool ToBoolean(const QString &value);
// 0 when blank or not an integer.
int ToInteger(const QString &value);
// Reads a number with decimal ",", rounded to decimals places; 0 when not a number.
double ToFloat(const QString &value, int decimals = 2);
// The amount ToFloat reads, exactly: the text's own decimal value rounded to decimals
// places (0 to 4), halves to even ("0,125" and "0,135" give 0,12 and 0,14); 0 when not a
// number. Raises EKVError "Valor fora do intervalo permitido." beyond the amount's range.
TKVCurrency ToAmount(const QString &value, int decimals = 2);
// Reads dd/MM/yyyy, or yyyy-mm-dd; the empty date (0) when blank or not a date.
TDateTime ToDate(const QString &value);

// Number text with decimal comma and at most two decimals (cut, not rounded);
// "0" when the result is not a number.
QString CorrigirDecimal(const QString &value);
// The amount of an imported number text, Brazilian or international writing: the last
// '.' or ',' is the decimal mark and the text is cut (not rounded) two places after it,
// as CorrigirDecimal does; a text that is still no number gives 0. "1.234,56",
// "1,234.56" and "1234.56" give 1234,56; "12,345" gives 12,34; "1.234" gives 1,23.
TKVCurrency ToCurrency(const QString &value);
// A money text (R$, thousands marks, parentheses, trailing sign) as a plain number text.
QString StringValueParser(const QString &strValue);

} // namespace KVString
