// The contract-grouping report: the catalogue descriptions of the quarter's year, the
// total line under its fixed text and in bold, the six amounts exact.
#include "entities/quadros/quadro_analitico_entity.h"
#include "reports/grouping/rpt_quadro_analitico.h"
#include "tests/support/test_report_context.h"

namespace rpt_quadro_analitico_test {

using namespace diops::test::report;

namespace {

class RptQuadroAnalitico : public ReportTest {};

} // namespace

TEST_F(RptQuadroAnalitico, RowsThenTheTotalInBold)
{
    SetCurrentQuarter(QStringLiteral("201904"));
    TQuadroAnaliticoDAL().CriarNovo(diops::test::SeedOperadora, QStringLiteral("201904"));
    db().exec(
        {QStringLiteral(
             "update quadroanalitico set vladesaocontraprestacao = 100, vlempresarialccedida = 2.5 where codigo = 80"),
         QStringLiteral(
             "update quadroanalitico set vladesaocontraprestacao = 50.25, vladesaoevento = -1 where codigo = 81"),
         QStringLiteral("update quadroanalitico set vladesaocontraprestacao = 150.25, vladesaoevento = -1, "
                        "vlempresarialccedida = 2.5 where codigo = -1")});
    TrptQuadroAnalitico rpt;
    EXPECT_EQ(rpt.NomeArquivo(), QStringLiteral("agrupamento_contrato_123456_2019T4"));
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Name, QStringLiteral("Movimentação de Agrupamento de Contratos"));
    const QStringList rows = Bands(doc, QStringLiteral("row"));
    ASSERT_EQ(rows.size(), 3);
    // The ceded co-responsibility of adhesion plans was never typed: it prints blank.
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" | 100,00 | 0,00 |  | 0,00 | 0,00 | 2,50"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral(" | 50,25 | -1,00 |  | 0,00 | 0,00 | "))) << rows[1].toStdString();
    EXPECT_EQ(rows[2], QStringLiteral("Total | 150,25 | -1,00 |  | 0,00 | 0,00 | 2,50"));
    EXPECT_FALSE(rows[0].startsWith(QStringLiteral(" | ")));
    EXPECT_TRUE(FindBox(Pages(doc), QStringLiteral("Total"))->Bold);
    EXPECT_NE(FindBox(Pages(doc), QStringLiteral("Planos Coletivo Adesão")), nullptr);
}

} // namespace rpt_quadro_analitico_test
