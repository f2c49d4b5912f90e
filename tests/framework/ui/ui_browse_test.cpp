#include "framework/data/kv_data_mem_table.h"
#include "framework/ui/kv_frm_browse.h"
#include "framework/ui/kv_grid_view.h"
#include "tests/support/ui/test_child.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <gtest/gtest.h>

namespace ui_browse_test {

using diops::test::Child;

namespace {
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

    window.Cancelar();
    EXPECT_EQ(window.TakeResult(), nullptr);
}

} // namespace ui_browse_test
