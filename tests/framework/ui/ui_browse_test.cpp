/*
 * Checks how rows travel from an in-memory table to a grid. One test loads three rows into a
 * browse window, picks one, and takes the confirmed row back as a data set of its own. The other
 * puts a dataset model under a grid and counts the signals the grid's model sends, so that a large
 * load has to arrive as a single reset. In both, the table is opened before rows are appended, and
 * each row is posted before the load.
 */
#include "framework/data/kv_data_mem_table.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_frm_browse.h"
#include "framework/ui/kv_grid_view.h"
#include "tests/support/ui/test_child.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <gtest/gtest.h>

namespace ui_browse_test {

using diops::test::Child;

namespace {
// Ids follow the order of the names, so Alfa is 1, Beta 2 and Gama 3; the confirm test relies on
// that pairing.
void fill(TKVMemTable &t)
{
    t.AddField(QStringLiteral("id"), TKVDataType::Integer);
    t.AddField(QStringLiteral("nome"), TKVDataType::String, 60);
    t.Open();
    int id = 1;
    for (const char *name : {"Alfa", "Beta", "Gama"}) {
        t.Append();
        t.SetFieldByName(QStringLiteral("id"), id++);
        t.SetFieldByName(QStringLiteral("nome"), QLatin1String(name));
        t.Post();
    }
}
} // namespace

TEST(BrowseWindow, ConfirmReturnsTheCurrentRowAndCancelNothing)
{
    TKVMemTable source;
    fill(source);
    TKVFrmBrowse window;
    window.LoadDataSet(source);
    ASSERT_EQ(Child<TKVGridView>(window, QStringLiteral("cxGridView"))->model()->rowCount(), 3);
    // Row 1, counted from zero, is Beta with id 2. The current cell is in column 1, yet the id
    // from column 0 is checked too, because the result carries the whole row.
    Child<TKVGridView>(window, QStringLiteral("cxGridView"))
        ->setCurrentIndex(Child<TKVGridView>(window, QStringLiteral("cxGridView"))->model()->index(1, 1));
    window.Confirmar();
    auto row = window.TakeResult();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->RecordCount(), 1);
    row->First();
    EXPECT_EQ(row->FieldByName(QStringLiteral("nome")).toString(), QStringLiteral("Beta"));
    EXPECT_EQ(row->FieldByName(QStringLiteral("id")).toInt(), 2);
    EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblStatus"))->text(),
              QStringLiteral("Pressione ENTER ou clique em Confirmar"));

    // The same window is used again after its result was taken, and a cancel has to leave nothing
    // to take.
    window.Cancelar();
    EXPECT_EQ(window.TakeResult(), nullptr);
}

TEST(BrowseWindow, ThousandsOfLoadedRowsReachTheGridAsOneResetNotRowByRow)
{
    TKVMemTable source;
    source.AddField(QStringLiteral("id_municipio"), TKVDataType::Integer);
    source.AddField(QStringLiteral("descricao"), TKVDataType::String, 60);
    source.Open();
    // Ids run from 110000 to 115570, so the last row, index 5570, can be recognised by its values.
    for (int i = 0; i < 5571; ++i) {
        source.Append();
        source.SetFieldByName(QStringLiteral("id_municipio"), 110000 + i);
        source.SetFieldByName(QStringLiteral("descricao"), QStringLiteral("Município %1").arg(i));
        source.Post();
    }
    TKVGridView grid;
    TKVDataSetModel rows;
    grid.SetDataModel(&rows);
    grid.resize(600, 400);
    grid.show();
    // Puts a mask on column 0 so that the check after the second load has something that must be
    // gone.
    rows.setHeaderData(0, Qt::Horizontal, QStringLiteral("###.###"), KVGridRoles::EditMaskRole);
    int resets = 0;
    int inserted = 0;
    // Connected to the model the grid shows rather than to rows, and only after the setup, so the
    // counters see just what the load sends to the view.
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, &grid, [&resets] { ++resets; });
    QObject::connect(grid.model(), &QAbstractItemModel::rowsInserted, &grid, [&inserted] { ++inserted; });
    rows.Load(source);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserted, 0);
    ASSERT_EQ(grid.model()->rowCount(), 5571);
    EXPECT_EQ(rows.index(5570, 0).data().toInt(), 115570);
    EXPECT_EQ(rows.index(5570, 1).data().toString(), QStringLiteral("Município 5570"));
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal, KVGridRoles::FieldNameRole).toString(), QStringLiteral("descricao"));

    // A second load starts from nothing: no row, header text or mask of the first stays.
    TKVMemTable other;
    other.AddField(QStringLiteral("nome"), TKVDataType::String, 60);
    other.Open();
    other.Append();
    other.SetFieldByName(QStringLiteral("nome"), QStringLiteral("Alfa"));
    other.Post();
    rows.Load(other);
    EXPECT_EQ(rows.columnCount(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal, KVGridRoles::FieldNameRole).toString(), QStringLiteral("nome"));
    EXPECT_FALSE(rows.headerData(0, Qt::Horizontal, KVGridRoles::EditMaskRole).isValid());
    EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("Alfa"));
}

} // namespace ui_browse_test
