#include "framework/files/kv_spreadsheet_format.h"

void TKVSpreadsheetFault::Raise(TKind kind, const QString &detail)
{
    throw TKVSpreadsheetFault{kind, detail};
}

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

} // namespace KVSheetCells

void TKVSheetRows::Set(int row, int column, TKVSheetCell cell)
{
    if (cell.IsEmpty())
        return;
    Q_ASSERT(row >= 0 && column >= 0);
    const qsizetype newRows = row >= m_rows.size() ? row + 1 - m_rows.size() : 0;
    const qsizetype rowSize = row < m_rows.size() ? m_rows.at(row).size() : 0;
    const qsizetype newCells = column >= rowSize ? column + 1 - rowSize : 0;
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

QList<TKVSheetRow> TKVSheetRows::LeadingRows() const
{
    QList<TKVSheetRow> result;
    for (const TKVSheetRow &row : m_rows) {
        if (row.isEmpty())
            break;
        result.append(row);
    }
    return result;
}
