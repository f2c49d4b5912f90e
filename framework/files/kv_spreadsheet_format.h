#pragma once
// What the .xls and .xlsx readers share: the fault they raise, which the
// spreadsheet reader turns into its message naming the file, and the rows they
// fill cell by cell.
#include "framework/files/kv_spreadsheet_reader.h"

#include <QString>

// A workbook a reader refuses; Detail says what was found wrong.
struct TKVSpreadsheetFault {
    enum class TKind { NotAWorkbook, Encrypted, NoSheet, Damaged, TooLarge };
    TKind Kind = TKind::Damaged;
    QString Detail;

    [[noreturn]] static void Raise(TKind kind, const QString &detail = QString());
    [[noreturn]] static void Damaged(const QString &detail) { Raise(TKind::Damaged, detail); }
};

namespace KVSheetCells {
// A text cell; empty text gives an empty cell.
TKVSheetCell Text(const QString &text);
TKVSheetCell Number(double value);
// A number cell shown as a date or time: serial days from 30/12/1899.
TKVSheetCell Date(double serial);
TKVSheetCell Boolean(bool value);
TKVSheetCell Error(const QString &code);
// Days between the 1904 date system's epoch and the 1900 one's.
inline constexpr double k1904Offset = 1462;

// True when a number format code shows a date or a time: a day, month, year,
// hour or second code outside quoted text, escapes and [colour] brackets.
bool FormatShowsDate(const QString &format);
// True for the built-in number formats (by id) that show a date or time.
bool BuiltInDateFormat(int format);
} // namespace KVSheetCells

// The rows of a sheet as its cells are found, in any order. The cells kept
// (empty ones before a value included) are bounded well beyond any sheet an
// import reads, so that a small compressed file cannot make the reader claim
// gigabytes with far-off cells.
class TKVSheetRows {
public:
    static constexpr qsizetype kMaxCells = qsizetype(1) << 22;

    // Puts a cell in place (row and column from 0); an empty cell is left out.
    void Set(int row, int column, TKVSheetCell cell);
    // The rows from the first up to the last one with a value; a row without
    // any value in between stays as an empty row.
    QList<TKVSheetRow> Rows() const;

private:
    QList<TKVSheetRow> m_rows;
    qsizetype m_cells = 0;
};
