/*
 * Builds the bands and columns of a grid while its painting is held, and lays the result out once
 * at the end. The AddColumn overloads all end in the one that takes a column request, which
 * appends a column to the columns model and then ties it to its band in the header. The AddBand
 * overloads keep the last band added in m_indexBand, the band of columns given only a caption and
 * a field. The destructor sets the header height and applies the columns, so the layout is
 * complete only once the builder is gone, and the grid must still exist then.
 */
#include "framework/ui/kv_config_cx_grid_banded.h"

#include "framework/data/kv_data_field.h"
#include "framework/system/kv_system_strings.h"

TKVConfigcxGridBanded::TKVConfigcxGridBanded(TKVGridView *grid) : m_grid(grid)
{
    // Keeps the state found, so a grid whose updates were already off stays off after the builder
    // goes.
    m_updates = grid && grid->updatesEnabled();
    if (grid)
        grid->setUpdatesEnabled(false);
}

TKVConfigcxGridBanded::~TKVConfigcxGridBanded()
{
    if (!m_grid)
        return;
    // The caption with the most lines sets the height for all: "Valor\nTotal" has one break, so 2
    // lines and 40 pixels.
    int lines = 1;
    for (const TKVGridColumn &col : m_grid->ColumnsModel()->Columns())
        lines = std::max(lines, static_cast<int>(col.caption.count(QLatin1Char('\n'))) + 1);
    m_grid->BandedHeader()->SetColumnRowHeight(20 * lines);
    m_grid->ApplyColumns();
    m_grid->setUpdatesEnabled(m_updates);
}

int TKVConfigcxGridBanded::AddBand(const QString &captionBand)
{
    m_indexBand = m_grid->BandedHeader()->AddBand(captionBand);
    return m_indexBand;
}

int TKVConfigcxGridBanded::AddBand(const QString &captionBand, const QString &mask)
{
    return AddBand(mask.isEmpty() ? captionBand : KVString::ApplyEditMask(captionBand, mask));
}

int TKVConfigcxGridBanded::AddBand(const QString &captionBand, int bandIndex, int colIndex)
{
    // A sub-band becomes the current band too, so later columns without a band index go under it.
    m_indexBand = m_grid->BandedHeader()->AddBand(captionBand, bandIndex, colIndex);
    return m_indexBand;
}

void TKVConfigcxGridBanded::AddColumn(const QString &captionColumn, const QString &fieldName)
{
    AddColumn(captionColumn, m_indexBand, fieldName);
}

void TKVConfigcxGridBanded::AddColumn(const QString &captionColumn, int bandIndex)
{
    AddColumn(captionColumn, bandIndex, QString());
}

void TKVConfigcxGridBanded::AddColumn(const QString &captionColumn, int bandIndex, const QString &fieldName)
{
    AddColumn(captionColumn, bandIndex, fieldName, QStringLiteral("String"));
}

void TKVConfigcxGridBanded::AddColumn(const QString &captionColumn,
                                      int bandIndex,
                                      const QString &fieldName,
                                      const QString &valueType)
{
    auto obj = std::make_unique<TKVConfigcxGridBandedColumn>();
    obj->Caption = captionColumn;
    obj->BandIndex = bandIndex;
    obj->FieldName = fieldName;
    obj->ValueType = valueType;
    AddColumn(std::move(obj));
}

void TKVConfigcxGridBanded::AddColumn(std::unique_ptr<TKVField> kvField, int bandIndex)
{
    if (!kvField)
        return;
    auto obj = std::make_unique<TKVConfigcxGridBandedColumn>();
    obj->Caption = kvField->ColumnLabel;
    obj->FieldName = kvField->FieldName;
    obj->ValueType = kvField->FieldType == ftInteger ? QStringLiteral("Integer") : QStringLiteral("String");
    obj->BandIndex = bandIndex;
    obj->Mask = kvField->Mask;
    obj->Width = kvField->ColumnWidth;
    obj->Hint = kvField->Hint;
    AddColumn(std::move(obj));
}

void TKVConfigcxGridBanded::AddColumn(std::unique_ptr<TKVConfigcxGridBandedColumn> obj)
{
    if (!obj)
        return;
    TKVGridColumn col;
    col.caption = obj->Caption;
    col.fieldName = obj->FieldName;
    col.valueType = obj->ValueType;
    col.band = obj->BandIndex;
    col.headerAlignment = obj->Alignment | Qt::AlignVCenter;
    col.minWidth = obj->Width;
    col.hint = obj->Hint;
    // A mask wins when the request asks for the currency editor as well.
    if (!obj->Mask.isEmpty()) {
        col.editor = TKVColumnEditor::Mask;
        col.mask = obj->Mask;
    } else if (obj->CurrencyEditor) {
        col.editor = TKVColumnEditor::Currency;
        col.decimals = 0;
        col.displayFormat = QStringLiteral("###,##0; -###,##0");
        col.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    m_grid->ColumnsModel()->AddColumn(col);
    // The column just appended is the last one, hence the count less one; this has to follow the
    // append.
    m_grid->BandedHeader()->SetColumnBand(m_grid->ColumnsModel()->columnCount() - 1, col.band);
    if (m_bestFit)
        m_grid->resizeColumnsToContents();
}
