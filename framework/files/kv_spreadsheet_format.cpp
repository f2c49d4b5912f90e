/*
 * Builds the cells and rows that make up a sheet and tells date formats from plain number formats.
 * The cell makers set the kind together with the one field that kind uses, and
 * TKVSheetCell::Text() later relies on that pairing. TKVSheetRows gathers cells in any order,
 * growing its rows as needed and raising a TKVSpreadsheetFault before the total passes its limit.
 */
#include "framework/files/kv_spreadsheet_format.h"

void TKVSpreadsheetFault::Raise(TKind kind, const QString &detail) { throw TKVSpreadsheetFault{kind, detail}; }

namespace KVSheetCells {

TKVSheetCell Text(const QString &text)
{
    TKVSheetCell cell;
    if (!text.isEmpty()) {
        cell.Kind = TKVCellKind::ckText;
        cell.Value = text;
    }
    return cell;
}

TKVSheetCell Number(double value)
{
    TKVSheetCell cell;
    cell.Kind = TKVCellKind::ckNumber;
    cell.Number = value;
    return cell;
}

TKVSheetCell Boolean(bool value)
{
    TKVSheetCell cell;
    cell.Kind = TKVCellKind::ckBoolean;
    cell.Number = value ? 1 : 0;
    return cell;
}

TKVSheetCell Error(const QString &code)
{
    TKVSheetCell cell;
    cell.Kind = TKVCellKind::ckError;
    cell.Value = code;
    return cell;
}

TKVSheetCell Date(double serial)
{
    // A date keeps the number kind; IsDate alone makes Text() write it as a date.
    TKVSheetCell cell = Number(serial);
    cell.IsDate = true;
    return cell;
}

// Scans the format once, skipping literal parts, and stops at the first date or time letter.
// "dd/mm/yyyy" is settled at its first "d", while "General" has none of the letters and gives
// false.
bool FormatShowsDate(const QString &format)
{
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i).toLower();
        if (c == QLatin1Char('"')) {
            i = format.indexOf(QLatin1Char('"'), i + 1);
            // After an unclosed quote all the rest is literal, so no code can follow.
            if (i < 0)
                return false;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // The character after one of these marks is not a code: in "0\d" the "d" is skipped
            // and the answer is false.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = format.indexOf(QLatin1Char(']'), i);
            const QString inside = format.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && (inside.at(0) == QLatin1Char('h') || inside.at(0) == QLatin1Char('m') ||
                                      inside.at(0) == QLatin1Char('s')))
                return true; // elapsed time
            if (end < 0)
                return false;
            i = end;
        } else if (QStringLiteral("dmyhs").contains(c)) {
            return true;
        }
    }
    return false;
}

bool BuiltInDateFormat(int format) { return (format >= 14 && format <= 22) || (format >= 45 && format <= 47); }

} // namespace KVSheetCells

void TKVSheetRows::Set(int row, int column, TKVSheetCell cell)
{
    if (cell.IsEmpty())
        return;
    Q_ASSERT(row >= 0 && column >= 0);
    // Rows count towards the limit as well as cells. On an empty sheet, Set(2, 3) adds 3 rows and
    // 4 cells, so m_cells becomes 7; putting another value in the same place adds nothing.
    const qsizetype newRows = row >= m_rows.size() ? row + 1 - m_rows.size() : 0;
    const qsizetype rowSize = row < m_rows.size() ? m_rows.at(row).size() : 0;
    const qsizetype newCells = column >= rowSize ? column + 1 - rowSize : 0;
    // Checked before anything is resized, so a refused cell leaves the rows and the count as they
    // were.
    if (m_cells + newRows + newCells > kMaxCells)
        TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::TooLarge,
                                   QStringLiteral("Mais de %1 células.").arg(kMaxCells));
    m_cells += newRows + newCells;
    if (newRows > 0)
        m_rows.resize(row + 1);
    TKVSheetRow &cells = m_rows[row];
    if (newCells > 0)
        cells.resize(column + 1);
    cells[column] = std::move(cell);
}

QList<TKVSheetRow> TKVSheetRows::Rows() const
{
    // Set() leaves out empty cells, so the last row kept always has a value.
    return m_rows;
}
