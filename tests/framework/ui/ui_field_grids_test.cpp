/*
 * Checks how field descriptions become grid columns. A list of them is turned into columns
 * directly, or first written into a model's header data from which the grid is then built; a
 * banded builder takes them one at a time. The tests read the outcome from the grid's columns
 * model and banded header, so captions, editors, formats, hidden fields and header height are
 * checked without showing a window.
 */
#include "framework/data/kv_data_field.h"
#include "framework/ui/kv_config_cx_grid_banded.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace ui_field_grids_test {

namespace {
// The list owns the field. The raw pointer returned lets a caller chain one more setting, such as
// ColumnVisible, and holds only as long as the list keeps the field.
TKVField *
field(TKVFieldList &list, const QString &name, TKVFieldType type, const QString &label, const QString &mask = QString())
{
    auto *f = list.AddField(std::make_unique<TKVField>(name, type, 20, 2));
    f->ColumnLabel = label;
    f->Mask = mask;
    return f;
}

// Builds one empty row with a column per name. The names are plain header text, which
// ConfDatasetFromFieldList matches to the fields and then replaces with their labels.
std::unique_ptr<QStandardItemModel> table(const QStringList &fields)
{
    auto m = std::make_unique<QStandardItemModel>(1, static_cast<int>(fields.size()));
    for (int c = 0; c < fields.size(); ++c)
        m->setHeaderData(c, Qt::Horizontal, fields[c]);
    return m;
}
} // namespace

TEST(FieldListGrid, ColumnsCaptionsCurrencyAndHeaderHeight)
{
    TKVFieldList list;
    field(list, QStringLiteral("nome"), ftString, QStringLiteral("Nome"));
    field(list, QStringLiteral("valor"), ftDecimal, QStringLiteral("Valor|Contábil"));
    // Either flag alone keeps a field out of the grid: of the four described, only nome and valor
    // become columns.
    field(list, QStringLiteral("oculto"), ftString, QStringLiteral("Oculto"))->ColumnVisible = false;
    field(list, QStringLiteral("invisivel"), ftString, QStringLiteral("Invisível"))->Visible = false;
    TKVGridView grid;
    KVWindows::ConfGridFromFieldList(&grid, list);
    const auto &cols = grid.ColumnsModel()->Columns();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].caption, QStringLiteral("Nome"));
    EXPECT_TRUE(cols[0].headerAlignment & Qt::AlignLeft);
    // The bar in a label marks a line break in the caption.
    EXPECT_EQ(cols[1].caption, QStringLiteral("Valor\nContábil"));
    EXPECT_TRUE(cols[1].headerAlignment & Qt::AlignHCenter);
    EXPECT_EQ(cols[1].editor, TKVColumnEditor::Currency);
    EXPECT_EQ(cols[1].displayFormat, QStringLiteral("###,###,###,###,###,##0.00"));
    EXPECT_EQ(grid.BandedHeader()->ColumnRowHeight(), 40);

    // With false the two visible fields join the two columns already there, giving 4. Left at its
    // default, the argument makes the call start over, which is why the empty list below leaves no
    // column.
    KVWindows::ConfGridFromFieldList(&grid, list, false); // appended after the others
    EXPECT_EQ(grid.ColumnsModel()->columnCount(), 4);
    TKVFieldList none;
    KVWindows::ConfGridFromFieldList(&grid, none);
    EXPECT_EQ(grid.ColumnsModel()->columnCount(), 0);
    EXPECT_EQ(grid.BandedHeader()->ColumnRowHeight(), 0);
}

TEST(FieldListGrid, DatasetDescribedFromFieldsThenGridFromDataset)
{
    TKVFieldList list;
    // clang-format off
    field(list, QStringLiteral("NOME"), ftString, QStringLiteral("Razão|Social"), QStringLiteral(">aaa;0;_"))
        ->ColumnWidth = 40;
    // For this float field the mask serves as a display format: the part before the semicolon,
    // ###,##0.00, is kept and the edit mask role stays empty.
    field(list, QStringLiteral("valor"), ftFloat, QStringLiteral("Valor"), QStringLiteral("###,##0.00;-###,##0.00"));
    // The table has no such column, so this description must be passed over without disturbing the
    // others.
    field(list, QStringLiteral("ausente"), ftString, QStringLiteral("Ausente"));
    field(list, QStringLiteral("id"), ftInteger, QStringLiteral("Id"))->Visible = false;
    // clang-format on
    auto data = table({QStringLiteral("nome"), QStringLiteral("valor"), QStringLiteral("id")});
    KVWindows::ConfDatasetFromFieldList(data.get(), list);
    EXPECT_EQ(data->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Razão\nSocial"));
    // The role keeps the spelling of the description, NOME, although the table's header said nome:
    // the match ignores case.
    EXPECT_EQ(data->headerData(0, Qt::Horizontal, KVGridRoles::FieldNameRole).toString(), QStringLiteral("NOME"));
    EXPECT_EQ(data->headerData(0, Qt::Horizontal, KVGridRoles::EditMaskRole).toString(), QStringLiteral(">aaa;0;_"));
    EXPECT_EQ(data->headerData(0, Qt::Horizontal, KVGridRoles::DisplayWidthRole).toInt(), 40);
    EXPECT_TRUE(data->headerData(1, Qt::Horizontal, KVGridRoles::EditMaskRole).toString().isEmpty());
    EXPECT_EQ(data->headerData(1, Qt::Horizontal, KVGridRoles::DisplayFormatRole).toString(),
              QStringLiteral("###,##0.00"));
    EXPECT_FALSE(data->headerData(2, Qt::Horizontal, KVGridRoles::VisibleRole).toBool());

    TKVGridView grid;
    grid.SetDataModel(data.get());
    // This overload reads the header data written above, not the list.
    KVWindows::ConfGridFromFieldList(&grid, data.get());
    ASSERT_EQ(grid.ColumnsModel()->columnCount(), 2); // the hidden id is left out
    EXPECT_EQ(grid.ColumnsModel()->SourceColumn(0), 0);
    EXPECT_EQ(grid.BandedHeader()->ColumnRowHeight(), 44);
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 22);

    // Makes a column for each of the model's three, the hidden id included.
    KVWindows::CreateAllFieldsGrid(&grid);
    EXPECT_EQ(grid.ColumnsModel()->columnCount(), 3);
}

TEST(FieldListGrid, BandedColumnFromFieldDescription)
{
    TKVGridView grid(nullptr, true);
    TKVConfigcxGridBanded builder(&grid);
    builder.AddBand(QStringLiteral("Dados"));
    auto f = std::make_unique<TKVField>(QStringLiteral("codigo"), ftInteger, 6, 0);
    f->ColumnLabel = QStringLiteral("Código");
    f->Mask = QStringLiteral("00000-0;0;_");
    f->ColumnWidth = 80;
    f->Hint = QStringLiteral("Código da conta");
    // The builder takes the field over, so everything is set on f before the move and f is empty
    // after it.
    builder.AddColumn(std::move(f), 0);
    builder.AddColumn(std::make_unique<TKVField>(QStringLiteral("valor"), ftFloat, 15, 2), 0);
    const auto &cols = grid.ColumnsModel()->Columns();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].valueType, QStringLiteral("Integer"));
    EXPECT_EQ(cols[0].editor, TKVColumnEditor::Mask);
    EXPECT_EQ(cols[0].minWidth, 80);
    EXPECT_EQ(cols[0].hint, QStringLiteral("Código da conta"));
    // A float description gives the value type String here, so the currency pass below does not
    // touch the column and its editor stays Default.
    EXPECT_EQ(cols[1].valueType, QStringLiteral("String"));
    KVWindows::ConfGridCurrency(&grid); // only "Float" columns change
    EXPECT_EQ(grid.ColumnsModel()->Columns()[1].editor, TKVColumnEditor::Default);
}

} // namespace ui_field_grids_test
