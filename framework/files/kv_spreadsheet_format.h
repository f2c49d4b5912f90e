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
TKVSheetCell Boolean(bool value);
TKVSheetCell Error(const QString &code);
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
    // The rows from the first up to the first one without any value.
    QList<TKVSheetRow> LeadingRows() const;

private:
    QList<TKVSheetRow> m_rows;
    qsizetype m_cells = 0;
};
