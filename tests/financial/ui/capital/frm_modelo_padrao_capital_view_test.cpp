// The standard capital model window offscreen on a new database.
#include "financial/ui/capital/frm_modelo_padrao_capital_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_section_view.h"

#include <gtest/gtest.h>

namespace frm_modelo_padrao_capital_view_test {

using namespace diops::test;

namespace {

using namespace diops::test::grade;

// Opens the standard capital model window by its registered name for a new quarter, then types
// into one item and compares the grid with the stored column after each entry.
class ModeloPadraoCapitalView : public SecaoViewTest {};

// The descriptions and the number of items are fixed: the description takes no typing and the
// model refuses a new row.
TEST_F(ModeloPadraoCapitalView, FreshQuarterShowsTheSixItemsAndStoresTypedValuesAsPositive)
{
    TornarAtual(QStringLiteral("201904"));
    auto w = Mostrar<TfrmModeloPadraoCapitalView>(KVViewRegistry::Create(DiopsViews::TfrmModeloPadraoCapitalView));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Modelo Padrão de Capital"));
    TKVGridView *g = Child<TKVGridView>(*w, QStringLiteral("cxGrid"));
    ASSERT_EQ(g->model()->rowCount(), 6);
    // The six grid rows share one table record, present once the window is open; each item is a
    // column of it, such as benefremissaotemp.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from modelopadraocapital")), 1);
    const QString item3 = QStringLiteral("Número de Beneficiários remidos de contratos com remissão TEMPORÁRIA");
    EXPECT_EQ(Mostrado(g, item3, QStringLiteral("valor")), QStringLiteral("0,00"));
    // A minus sign is dropped, an empty text is stored as zero and not as null, and half a cent
    // goes to the even cent: 1.234,565 lies between ,56 and ,57 and becomes 1.234,56.
    const struct {
        const char *digitado;
        const char *mostrado;
        const char *gravado;
    } casos[] = {{"-5", "5,00", "5.00"}, {"1.234,565", "1.234,56", "1234.56"}, {"", "0,00", "0.00"}};
    for (const auto &c : casos) {
        ASSERT_TRUE(Digitar(g, item3, QStringLiteral("valor"), QString::fromUtf8(c.digitado))) << c.digitado;
        EXPECT_EQ(Mostrado(g, item3, QStringLiteral("valor")), QString::fromUtf8(c.mostrado)) << c.digitado;
        EXPECT_EQ(db.scalar(QStringLiteral("select cast(benefremissaotemp as varchar(20)) from modelopadraocapital")),
                  QString::fromLatin1(c.gravado));
    }
    EXPECT_FALSE(Digitar(g, item3, QStringLiteral("descricao"), QStringLiteral("x")));
    EXPECT_FALSE(g->model()->insertRow(g->model()->rowCount()));
}

} // namespace

} // namespace frm_modelo_padrao_capital_view_test
