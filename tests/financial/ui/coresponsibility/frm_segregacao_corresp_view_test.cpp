// The co-responsibility segregation window offscreen, opened from its navigation node.
#include "financial/ui/coresponsibility/frm_segregacao_corresp_view.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_view_router.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_report_request.h"

#include <QAction>
#include <QBrush>
#include <gtest/gtest.h>

namespace frm_segregacao_corresp_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
using namespace diops::test::grade;

namespace {

// Checks the segregation grid through its model: which quarters offer it, how typed amounts reach
// the total row and the database, and which report it requests. The node caption leads to the view
// class, and the description in a row's first column then serves as the key for typing into and
// reading its cells. Grid values are compared in Brazilian format, while the stored total is read
// separately by SQL and formatted with a decimal point.
const QString kNoSegregacao = QStringLiteral("Segregação Corresponsabilidade");
const QString kTotalSegregacao = QStringLiteral("Total de Eventos Indenizáveis Líquidos/Sinistros retidos");

class SegregacaoCorrespView : public SecaoViewTest {
protected:
    std::unique_ptr<TfrmSegregacaoCorrespView> abrir(const QString &trimestre)
    {
        TornarAtual(trimestre);
        return Mostrar<TfrmSegregacaoCorrespView>(KVViewRegistry::Create(ClasseDoNo(trimestre, kNoSegregacao)));
    }
    // Reads the total straight from the row with codigo -1, independently of the grid. The column
    // name is spliced into the SQL because a column cannot be a bound parameter, so callers pass
    // fixed names only. A missing row gives a text that no amount can equal.
    QString total(const char *coluna) const
    {
        auto q = KVData::CreateQuery(
            QStringLiteral("select %1 from SegregacaoCorresp where codigo = -1").arg(QLatin1String(coluna)));
        q->Open(QStringLiteral("ler o total"));
        return q->Eof() ? QStringLiteral("sem linha") : QuadroValor::FromField(q->FieldValue(0)).ToDecimalText(2);
    }
};

TEST_F(SegregacaoCorrespView, TheNodeIsOfferedOnlyInThe2018Quarters)
{
    // 201704 and 201901 are the quarters on either side of 2018, so together with 201801 they pin
    // down both edges of the range.
    EXPECT_EQ(ClasseDoNo(QStringLiteral("201801"), kNoSegregacao), QStringLiteral("TfrmSegregacaoCorrespView"));
    EXPECT_TRUE(ClasseDoNo(QStringLiteral("201704"), kNoSegregacao).isEmpty());
    EXPECT_TRUE(ClasseDoNo(QStringLiteral("201901"), kNoSegregacao).isEmpty());
}

TEST_F(SegregacaoCorrespView, OpeningCreatesTheRowsAndTheTotalFollowsEachAmount)
{
    auto w = abrir(QStringLiteral("201804"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(
        w->windowTitle(),
        QStringLiteral(
            "Segregação de Eventos em Corresponsabilidade para o atendimento de beneficiários de outras operadoras"));
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGrid1"_s);
    // Opening the window on a quarter without rows yields two data rows and the total, which comes
    // last.
    ASSERT_EQ(g->model()->rowCount(), 3);
    EXPECT_EQ(g->model()->index(2, 0).data().toString(), kTotalSegregacao);
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Despesas com Evento/Sinistros Avisado\n(em R$)"));
    // The descriptions are taken from the model, so the test does not depend on the wording of the
    // two data rows.
    const QString linha82 = g->model()->index(0, 0).data().toString();
    const QString linha83 = g->model()->index(1, 0).data().toString();
    ASSERT_TRUE(Digitar(g, linha82, QStringLiteral("DespesaESAvisado"), QStringLiteral("100")));
    ASSERT_TRUE(Digitar(g, linha83, QStringLiteral("DespesaESAvisado"), QStringLiteral("50")));
    ASSERT_TRUE(Digitar(g, linha83, QStringLiteral("PEONA"), QStringLiteral("-1,5")));
    // 100 + 50 gives 150,00 in the grid, and the stored total must already agree without a
    // separate save.
    EXPECT_EQ(Mostrado(g, kTotalSegregacao, QStringLiteral("DespesaESAvisado")), QStringLiteral("150,00"));
    EXPECT_EQ(total("DespesaESAvisado"), QStringLiteral("150.00"));
    EXPECT_EQ(total("PEONA"), QStringLiteral("-1.50"));
    // Negative amounts are drawn in red, while the background tells the total row from cells that
    // accept input.
    EXPECT_EQ(Celula(g, linha83, QStringLiteral("PEONA")).data(Qt::ForegroundRole), QVariant(QBrush(Qt::red)));
    EXPECT_EQ(Celula(g, kTotalSegregacao, QStringLiteral("PEONA")).data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::Total())));
    EXPECT_EQ(Celula(g, linha82, QStringLiteral("PEONA")).data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::FieldAcceptValueGrid())));

    // Digitar reports false where a cell takes no input: any amount in the total row, or text in
    // the description column.
    EXPECT_FALSE(Digitar(g, kTotalSegregacao, QStringLiteral("PEONA"), QStringLiteral("9")));
    EXPECT_FALSE(Digitar(g, linha82, QStringLiteral("descricao"), QStringLiteral("x")));
    // A text that is no amount is refused with its message and nothing changes.
    ASSERT_TRUE(Digitar(g, linha82, QStringLiteral("PEONA"), QStringLiteral("abc")));
    // Typing succeeds here because the cell is editable, and the refusal follows afterwards, so
    // pending events are processed before the message and the reopened editor are checked.
    QApplication::processEvents();
    EXPECT_EQ(m_ui->LastText(), TKVCurrency::TypedTextError(QStringLiteral("abc")));
    ASSERT_NE(EditorAberto(g), nullptr);
    EXPECT_EQ(EditorAberto(g)->text(), QStringLiteral("abc"));
    // The editor keeps the refused text until it is abandoned, and the stored total still holds
    // -1.50.
    EXPECT_TRUE(Desistir(g));
    EXPECT_EQ(total("PEONA"), QStringLiteral("-1.50"));
}

TEST_F(SegregacaoCorrespView, PrintingAsksForTheSegregationReport)
{
    auto w = abrir(QStringLiteral("201804"));
    ASSERT_NE(w, nullptr);
    // Comparing the whole list also fails if a second report is requested.
    EXPECT_EQ(RelatoriosAoImprimir(*w), std::vector<TReportName>{TReportName::rptnSegregacaoCorresp});
}

} // namespace

} // namespace frm_segregacao_corresp_view_test
