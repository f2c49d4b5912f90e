// The profit-and-loss window offscreen on a new database.
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"
#include "financial/ui/profit_loss/frm_lucro_prejuizo_view.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_report_request.h"

#include <QAction>
#include <QBrush>
#include <gtest/gtest.h>

namespace frm_lucro_prejuizo_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

using namespace diops::test::grade;

// Fixture for tests that type into the window's one value column and compare the grid with the
// stored line. The lines are there once the window is open, so no test creates them first.
class LucroPrejuizoView : public SecaoViewTest {
protected:
    // The quarter must be current before the window is created, because the set of lines depends
    // on it: 201604 shows eight and 201504 shows nine.
    std::unique_ptr<TFrmLucroPrejuizoView> abrir(const QString &trimestre)
    {
        TornarAtual(trimestre);
        return Mostrar<TFrmLucroPrejuizoView>(KVViewRegistry::Create(DiopsViews::TFrmLucroPrejuizoView));
    }
};

TEST_F(LucroPrejuizoView, TypedAmountsTakeTheSignOfTheirLineAndTheTotalFollows)
{
    auto w = abrir(QStringLiteral("201604"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lucros ou Prejuízos"));
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGridLucroPrej"_s);
    ASSERT_EQ(g->model()->rowCount(), 8);
    EXPECT_EQ(g->model()->headerData(w->FindexColumnDescricao, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    // The suffix of the description tells the rule: (-) makes the amount negative, (+) makes it
    // positive, and "com sinal" keeps it as typed. The last case also shows that 0,125 ends up
    // with two decimals, as 0,12.
    const struct {
        const char *linha;
        const char *digitado;
        const char *mostrado;
    } casos[] = {{"Lucros distribuidos (-)", "500", "-500,00"},
                 {"Reversão de reservas (+)", "-500", "500,00"},
                 {"Outros (com sinal)", "-500", "-500,00"},
                 {"Constituicao de reservas (-)", "0,125", "-0,12"}};
    // The descriptions contain accents, so the texts are converted from UTF-8; a Latin-1
    // conversion would not find the lines.
    for (const auto &c : casos) {
        ASSERT_TRUE(Digitar(g, QString::fromUtf8(c.linha), QStringLiteral("valor"), QString::fromUtf8(c.digitado)))
            << c.linha;
        EXPECT_EQ(Mostrado(g, QString::fromUtf8(c.linha), QStringLiteral("valor")), QString::fromUtf8(c.mostrado))
            << c.linha;
    }
    // -500,00 + 500,00 - 500,00 - 0,12 = -500,12. The sum uses the corrected signs and the amount
    // with two decimals.
    EXPECT_EQ(Mostrado(g, QStringLiteral("Total"), QStringLiteral("valor")), QStringLiteral("-500,12"));
    EXPECT_EQ(db.Linha(kOp, QStringLiteral("201604"), QStringLiteral("99")), QStringLiteral("-500.12"));
    EXPECT_EQ(Celula(g, QStringLiteral("Total"), QStringLiteral("valor")).data(Qt::ForegroundRole),
              QVariant(QBrush(Qt::red)));
}

TEST_F(LucroPrejuizoView, ReleasingEnterMovesToTheNextLineOnce)
{
    auto w = abrir(QStringLiteral("201604"));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGridLucroPrej"_s);
    ASSERT_TRUE(Digitar(g, QStringLiteral("Lucros distribuidos (-)"), QStringLiteral("valor"), QStringLiteral("5")));
    // Just the release is sent, without a press, since the move hangs on the release. From the
    // first line it must end on row 1; a move handled twice would end on row 2.
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(g, &solta);
    EXPECT_EQ(g->currentIndex().row(), 1);
    // The cursor stays in the value column, so amounts can be typed one below the other.
    EXPECT_EQ(g->currentIndex().column(), Coluna(g, QStringLiteral("valor")));
}

TEST_F(LucroPrejuizoView, TotalLineAndDescriptionsTakeNoInputAndNoLineIsAdded)
{
    auto w = abrir(QStringLiteral("201504"));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGridLucroPrej"_s);
    ASSERT_EQ(g->model()->rowCount(), 9);
    EXPECT_EQ(g->model()->index(6, 0).data().toString(), QStringLiteral("Resultado do Período (com sinal)"));
    EXPECT_FALSE(Digitar(g, QStringLiteral("Total"), QStringLiteral("valor"), QStringLiteral("10")));
    EXPECT_FALSE(Digitar(g, QStringLiteral("Outros (com sinal)"), QStringLiteral("descricao"), QStringLiteral("x")));
    // The lines are fixed by the quarter, so the model itself refuses a new row, not just the
    // view.
    EXPECT_FALSE(g->model()->insertRow(g->model()->rowCount()));
    EXPECT_EQ(g->model()->rowCount(), 9);
    // The refused 10 left no trace, and with no amounts typed the total is stored as null and not
    // as 0.
    EXPECT_EQ(db.Linha(kOp, QStringLiteral("201504"), QStringLiteral("99")), QStringLiteral("null"));
    EXPECT_EQ(Celula(g, QStringLiteral("Total"), QStringLiteral("descricao")).data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::Total())));
    EXPECT_EQ(Celula(g, QStringLiteral("Outros (com sinal)"), QStringLiteral("valor")).data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::FieldAcceptValueGrid())));
    // An empty QVariant means that the model sets no colour, so the cell keeps the grid's default
    // background.
    EXPECT_EQ(Celula(g, QStringLiteral("Outros (com sinal)"), QStringLiteral("descricao")).data(Qt::BackgroundRole),
              QVariant());
}

TEST_F(LucroPrejuizoView, PrintingGoesToTheReportController)
{
    auto w = abrir(QStringLiteral("201604"));
    ASSERT_NE(w, nullptr);
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    // No report service is registered at this point, so the action ends in a message that names
    // the missing service.
    EXPECT_EQ(m_ui->LastText(),
              QStringLiteral("O serviço \"TReportController.Execute\" não está disponível nesta versão do programa."));
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Lucros ou Prejuízos"));
    // The helper then shows which report the same window asks for when it prints.
    EXPECT_EQ(RelatoriosAoImprimir(*w), std::vector<TReportName>{TReportName::rptnLucroPrejuizo});
}

} // namespace

} // namespace frm_lucro_prejuizo_view_test
