#pragma once
// The one spreadsheet reader of the program: every import of an Excel workbook
// (.xls or .xlsx) goes through it. It reads the first sheet from its first row
// up to the last row with a value, keeping empty cells and empty rows in place,
// so that an empty row in the middle never hides the rows below it.
#include <QList>
#include <QString>

enum class TKVCellKind { ckEmpty, ckText, ckNumber, ckBoolean, ckError };

struct TKVSheetCell {
    TKVCellKind Kind = TKVCellKind::ckEmpty;
    // Text cells: the text. Error cells: the error code (#DIV/0!...).
    QString Value;
    // Numbers; dates and times as serial day counts from 30/12/1899 with the
    // time as the fraction (whatever the workbook's date system); booleans as 1 or 0.
    double Number = 0;
    // A number cell whose format shows a date or a time.
    bool IsDate = false;

    bool IsEmpty() const { return Kind == TKVCellKind::ckEmpty; }
    // The cell as the imports take it: a text as itself, a number as plain
    // decimal text with ',' as decimal mark and no thousands separator, a date
    // as the date it shows (dd/MM/yyyy, with hh:mm:ss when it has a time; a
    // time alone as hh:mm:ss), a boolean as "VERDADEIRO" or "FALSO", an error
    // as its code, empty as "".
    QString Text() const;
};

// One sheet row: index 0 is column A.
using TKVSheetRow = QList<TKVSheetCell>;

namespace KVSpreadsheet {

// Reads the first sheet of the workbook. The format is told by the file's
// content, not its extension. Raises EKVError with a Portuguese message naming
// the file when it does not exist, is not a workbook, is protected by a
// password, is damaged or claims more cells than any import reads.
QList<TKVSheetRow> ReadFirstSheet(const QString &fileName);

// The text of column (0-based) of a row; empty when the row has no such cell.
QString CellText(const TKVSheetRow &row, int column);

// A number as plain decimal text with ',' (15 significant digits, as the
// spreadsheet shows it): 1234.5 gives 1234,5.
QString NumberToText(double value);

// A serial day count from 30/12/1899 as the date (and time) it stands for:
// 45337 gives 15/02/2024, 45337.5 gives 15/02/2024 12:00:00, 0.25 gives
// 06:00:00. Serials before 1 March 1900 follow the spreadsheets' day for the
// 29 February 1900 that never was. Empty for a value no date can hold.
QString SerialToDateText(double serial);

} // namespace KVSpreadsheet
