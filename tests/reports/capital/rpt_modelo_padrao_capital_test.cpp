// The report of the standard capital model: the six items with their values.
#include "financial/capital/modelo_padrao_capital.h"
#include "reports/capital/rpt_modelo_padrao_capital.h"
#include "tests/support/test_report_context.h"

namespace rpt_modelo_padrao_capital_test {

using namespace diops::test;
using namespace diops::test::report;

namespace {

// Creates a quarter of the capital model, saves two of its six items by identifier and reads all
// six back from the printed rows. The quarter has to be current for the report and created in the
// model before values are saved to it.
class RptModeloPadraoCapital : public ReportTest {};

TEST_F(RptModeloPadraoCapital, SixItemsWithTheQuartersValues)
{
    SetCurrentQuarter(QStringLiteral("201904"));
    TModeloPadraoCapital modelo;
    modelo.CriarTrimestre(SeedOperadora, QStringLiteral("201904"));
    // Identifiers count from 1 and rows from 0, so item 3 is looked for in rows[2] and item 6 in
    // rows[5].
    modelo.SalvarPeloIdentificador(3, TKVCurrency::FromInteger(1500));
    modelo.SalvarPeloIdentificador(6, TKVCurrency::ParseDecimal(QStringLiteral("98765.43")));
    TRptModeloPadraoCapital rpt;
    EXPECT_EQ(rpt.RelatorioImpresso()->Orientation(), QPageLayout::Landscape);
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")),
              QStringList{QStringLiteral("Descrição da informação requerida | Valores apurados ao fim do trimestre")});
    const QStringList rows = Bands(doc, QStringLiteral("row"));
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[2],
              QStringLiteral("Número de Beneficiários remidos de contratos com remissão TEMPORÁRIA | 1.500,00"));
    EXPECT_TRUE(rows[5].endsWith(QStringLiteral("nos doze meses subsequentes | 98.765,43")));
    // Item 1 was never saved, and it still prints, with a zero amount.
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("| 0,00")));
}

} // namespace

} // namespace rpt_modelo_padrao_capital_test
