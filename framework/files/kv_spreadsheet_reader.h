#pragma once
// The one spreadsheet reader of the program: every import of an Excel workbook
// (.xls or .xlsx) goes through it. It reads the first sheet from its first row
// up to the first row without any value, keeping empty cells in place.
#include <QList>
#include <QString>

enum class TKVCellKind { ckEmpty, ckText, ckNumber, ckBoolean, ckError };

struct TKVSheetCell {
    TKVCellKind Kind = TKVCellKind::ckEmpty;
    // Text cells: the text. Error cells: the error code (#DIV/0!...).
    QString Value;
    // Numbers; dates and times as serial day counts from 30/12/1899 with the
    // time as the fraction; booleans as 1 or 0.
    double Number = 0;

    bool IsEmpty() const { return Kind == TKVCellKind::ckEmpty; }
    // The cell as the imports take it: a text as itself, a number as plain
    // decimal text with ',' as decimal mark and no thousands separator,
    // a boolean as "VERDADEIRO" or "FALSO", an error as its code, empty as "".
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

} // namespace KVSpreadsheet
