// The profit-and-loss report: the descriptions of the quarter's period, "Total" bold.
#include "reports/profit_loss/rpt_lucro_prejuizo.h"
#include "tests/support/test_report_context.h"

namespace rpt_lucro_prejuizo_test {

using namespace diops::test::report;

namespace {

class RptLucroPrejuizo : public ReportTest {};

} // namespace

TEST_F(RptLucroPrejuizo, LinesInTheOrderOfTheirPeriodsLayout)
{
    struct Case {
        const char *trimestre;
        QStringList rows;
    };
    const Case cases[] = {
        {"201504", {"Resultado do Período (com sinal) | -15,50", "Outros (com sinal) | 5,00", "Total | -10,50"}},
        // The 2016 layout has no line for the result of the period.
        {"201604", {"Outros (com sinal) | 5,00", "Total | -10,50"}},
    };
    for (const Case &c : cases) {
        SetCurrentQuarter(QString::fromLatin1(c.trimestre));
        const TKVReportDocument doc = TRptLucroPrejuizo().Documento();
        EXPECT_EQ(Bands(doc, QStringLiteral("captions")), QStringList{QStringLiteral("Descrição | Valor")});
        EXPECT_EQ(Bands(doc, QStringLiteral("row")), c.rows) << c.trimestre;
        const TKVReportPages pages = Pages(doc);
        EXPECT_TRUE(FindBox(pages, QStringLiteral("Total"))->Bold);
        EXPECT_FALSE(FindBox(pages, QStringLiteral("Outros (com sinal)"))->Bold);
    }
}

} // namespace rpt_lucro_prejuizo_test
