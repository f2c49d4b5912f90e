// The cash flow by month window offscreen on a new database, opened by its navigation name.
#include "financial/ui/cash_flow/frm_fluxo_caixa_mensal_view.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_view_router.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_report_request.h"

#include <QAction>
#include <QBrush>
#include <QFont>
#include <QLabel>
#include <gtest/gtest.h>

namespace frm_fluxo_caixa_mensal_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

using namespace diops::test::grade;

// Works on the cash flow by month window with a small set of lines that the fixture inserts before
// opening it. Two lines take amounts, one of them an outflow, and the other four are totals, so a
// typed amount can be followed through its sign to the sums above and below it. The quarter
// supplies the month names and separates the rows when one test opens the window more than once.
class FluxoCaixaMensalView : public SecaoViewTest {
protected:
    // Inserts its own lines on each call, so calling it twice in one test needs two different
    // quarters, or the lines would be there twice.
    std::unique_ptr<TFrmFluxoCaixaMensalView> abrir(const QString &trimestre)
    {
        TornarAtual(trimestre);
        const struct {
            const char *seq;
            const char *descricao;
        } linhas[] = {{"A00", "ATIVIDADES OPERACIONAIS"},
                      {"A01", "Recebimento de planos de saúde"},
                      {"A02", "(-) Pagamento a fornecedores"},
                      {"C", "ATIVIDADES DE FINANCIAMENTO"},
                      {"C00", "Caixa das atividades de financiamento"},
                      {"T00", "VARIAÇÃO DE CAIXA"}};
        // The short code serves twice: "A01" is the sequence and, with a prefix, the identifier
        // "ID_A01". All amounts start at zero, so whatever a test finds later comes from its own
        // typing.
        for (const auto &l : linhas)
            db.exec(
                {QStringLiteral("insert into fluxo_caixa (id_operadora, id_trimestre, id_identificador, id_sequencia, "
                                "descricao, valor, valor_mes1, valor_mes2, valor_mes3) values ('%1', '%2', 'ID_%3', "
                                "'%3', '%4', 0, 0, 0, 0)")
                     .arg(kOp, trimestre, QString::fromLatin1(l.seq), QString::fromUtf8(l.descricao))});
        return Mostrar<TFrmFluxoCaixaMensalView>(KVViewRegistry::Create(DiopsViews::TFrmFluxoCaixaMensalView));
    }
    // Reads the headers in the order of the model's columns, not in the order on screen.
    static QStringList cabecalhos(const TKVGridView *g)
    {
        QStringList h;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            h << g->model()->headerData(c, Qt::Horizontal).toString();
        return h;
    }
};

// The last two digits of the quarter choose the months: 202302 gives April to June and 202304
// October to December. The first column keeps its fixed caption.
TEST_F(FluxoCaixaMensalView, MonthColumnsAreNamedByTheQuarter)
{
    const struct {
        const char *trimestre;
        QStringList cabecalhos;
    } casos[] = {
        // clang-format off
        {"202302",
         {QStringLiteral("Descrição"), QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho")}},
        {"202304",
         {QStringLiteral("Descrição"), QStringLiteral("Outubro"), QStringLiteral("Novembro"),
          QStringLiteral("Dezembro")}},
        // clang-format on
    };
    for (const auto &c : casos) {
        auto w = abrir(QString::fromLatin1(c.trimestre));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Fluxo Caixa Mensal"));
        EXPECT_EQ(cabecalhos(Child<TKVGridView>(*w, u"cxGridFluxoCaixaMensal"_s)), c.cabecalhos) << c.trimestre;
        EXPECT_EQ(Child<TKVGridView>(*w, u"cxGridFluxoCaixaMensal"_s)->model()->rowCount(), 6);
    }
}

TEST_F(FluxoCaixaMensalView, WarningSaysTheValuesBelongToTheQuarterlyFiling)
{
    auto w = abrir(QStringLiteral("202304"));
    ASSERT_NE(w, nullptr);
    QWidget *aviso = Child<QWidget>(*w, u"kvMessageAlert"_s);
    EXPECT_TRUE(aviso->isVisible());
    bool achou = false;
    // Searches the labels inside the alert by text, since the label has no name here to go by. The
    // expected text goes through AlertHtml because the label holds the formatted form of the
    // warning.
    for (const QLabel *l : aviso->findChildren<QLabel *>())
        achou = achou || l->text() == TKVUI::AlertHtml(TFrmFluxoCaixaMensalView::Aviso());
    EXPECT_TRUE(achou);
    EXPECT_EQ(Child<QLabel>(*w, u"lblLegenda"_s)->text(), QStringLiteral("Campos que recebem entrada de dados"));
}

// The line decides the sign, not the user: 250,10 typed into the outflow becomes -250,10, and
// -1000 typed into the receipts becomes 1.000,00.
TEST_F(FluxoCaixaMensalView, OutflowLineStoresNegativeAndTotalsFollow)
{
    auto w = abrir(QStringLiteral("202304"));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGridFluxoCaixaMensal"_s);
    const QString saida = QStringLiteral("(-) Pagamento a fornecedores");
    ASSERT_TRUE(Digitar(g, saida, QStringLiteral("Valor_Mes2"), QStringLiteral("250,10")));
    EXPECT_EQ(Mostrado(g, saida, QStringLiteral("Valor_Mes2")), QStringLiteral("-250,10"));
    ASSERT_TRUE(Digitar(
        g, QStringLiteral("Recebimento de planos de saúde"), QStringLiteral("Valor_Mes2"), QStringLiteral("-1000")));
    EXPECT_EQ(Mostrado(g, QStringLiteral("Recebimento de planos de saúde"), QStringLiteral("Valor_Mes2")),
              QStringLiteral("1.000,00"));
    // 1.000,00 - 250,10 = 749,90. The outflow is already negative, so the total simply adds its
    // lines.
    EXPECT_EQ(Mostrado(g, QStringLiteral("ATIVIDADES OPERACIONAIS"), QStringLiteral("Valor_Mes2")),
              QStringLiteral("749,90"));
    // The change in cash equals the operating total because the financing lines are still zero.
    EXPECT_EQ(Mostrado(g, QStringLiteral("VARIAÇÃO DE CAIXA"), QStringLiteral("Valor_Mes2")), QStringLiteral("749,90"));
    // Negative amounts are drawn in red.
    EXPECT_EQ(Celula(g, saida, QStringLiteral("Valor_Mes2")).data(Qt::ForegroundRole), QVariant(QBrush(Qt::red)));
}

// Total lines are closed even where no detail line stands below them, as with the two financing
// lines, which have none in this data.
TEST_F(FluxoCaixaMensalView, TotalLinesAreReadOnlyAndBold)
{
    auto w = abrir(QStringLiteral("202304"));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGridFluxoCaixaMensal"_s);
    for (const char *linha : {"ATIVIDADES OPERACIONAIS",
                              "ATIVIDADES DE FINANCIAMENTO",
                              "Caixa das atividades de financiamento",
                              "VARIAÇÃO DE CAIXA"}) {
        const QString l = QString::fromUtf8(linha);
        EXPECT_FALSE(Digitar(g, l, QStringLiteral("Valor_Mes1"), QStringLiteral("10"))) << linha;
        // The description is bold as well, so the whole line stands out and not just its amounts.
        EXPECT_TRUE(Celula(g, l, QStringLiteral("descricao")).data(Qt::FontRole).value<QFont>().bold()) << linha;
        EXPECT_EQ(Celula(g, l, QStringLiteral("Valor_Mes1")).data(Qt::BackgroundRole),
                  QVariant(QBrush(TKVColors::Total())))
            << linha;
    }
    // On an input line the month cells are open but the description is not.
    EXPECT_FALSE(
        Digitar(g, QStringLiteral("Recebimento de planos de saúde"), QStringLiteral("descricao"), QStringLiteral("x")));
    EXPECT_EQ(Celula(g, QStringLiteral("Recebimento de planos de saúde"), QStringLiteral("Valor_Mes3"))
                  .data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::FieldAcceptValueGrid())));
    // The set of lines is fixed; the model refuses a row added at the end.
    EXPECT_FALSE(g->model()->insertRow(g->model()->rowCount()));
}

// Expects exactly one request, for the monthly report.
TEST_F(FluxoCaixaMensalView, PrintingAsksForTheDetailedCashFlowReport)
{
    auto w = abrir(QStringLiteral("202304"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(RelatoriosAoImprimir(*w), std::vector<TReportName>{TReportName::rptnFluxoCaixaMensal});
}

} // namespace

} // namespace frm_fluxo_caixa_mensal_view_test
