// The co-responsibility segregation report: the catalogue descriptions of the quarter's
// year, both amounts, the total row last and in bold.
#include "financial/coresponsibility/segregacao_corresp.h"
#include "reports/coresponsibility/rpt_segregacao_corresp.h"
#include "tests/support/test_report_context.h"

namespace rpt_segregacao_corresp_test {

using namespace diops::test::report;

namespace {

// Creates the segregation rows of a quarter, stores one amount in each of two accounts and
// compares the report's document with them. Each amount goes into a different column, so a swapped
// column or a wrong total would show in the text of the rows.
class RptSegregacaoCorresp : public ReportTest {};

} // namespace

TEST_F(RptSegregacaoCorresp, DetailRowsThenTheTotalInBold)
{
    const QString trimestre = QStringLiteral("201804");
    SetCurrentQuarter(trimestre);
    TSegregacaoCorresp seg;
    // The template comes first, and the two Gravar calls then fill single fields of the quarter,
    // chosen by account and column name.
    seg.CreateTemplate(diops::test::SeedOperadora, trimestre);
    seg.Gravar(diops::test::SeedOperadora,
               trimestre,
               82,
               QStringLiteral("DespesaESAvisado"),
               TKVCurrency::ParseDecimal(QStringLiteral("1234.5")));
    seg.Gravar(diops::test::SeedOperadora,
               trimestre,
               83,
               QStringLiteral("PEONA"),
               TKVCurrency::ParseDecimal(QStringLiteral("-10")));
    const TKVReportDocument doc = TRptSegregacaoCorresp().Documento();
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")),
              QStringList{QStringLiteral("Descrição | Despesas com Eventos/Sinistros\navisados em (R$) | "
                                         "Glosas, Recuperações, Variação\nda Peona e outros em (R$)")});
    const QStringList rows = Bands(doc, QStringLiteral("row"));
    // Two detail rows and the total; the test stops here on any other number, as the rows are
    // indexed below.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(
        QStringLiteral("Eventos Indenizáveis Líquidos/Sinistros Retidos referentes aos atendimentos")));
    // The column that was not saved for an account prints as 0,00 and not as a blank.
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" | 1.234,50 | 0,00")));
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("corresponsabilidade assumida | 0,00 | -10,00")));
    // The total adds up each column on its own: 1234.50 + 0 and 0 - 10.
    EXPECT_EQ(rows[2], QStringLiteral("Total de Eventos Indenizáveis Líquidos/Sinistros retidos | 1.234,50 | -10,00"));
    const TKVReportPages pages = Pages(doc);
    // The weight of the text is not part of a band, so it is read from the box on the laid-out
    // page.
    EXPECT_TRUE(FindBox(pages, QStringLiteral("Total de Eventos Indenizáveis Líquidos/Sinistros retidos"))->Bold);
    EXPECT_EQ(doc.Name, QStringLiteral("SEGREGAÇÃO CORRESPONSABILIDADE"));
}

} // namespace rpt_segregacao_corresp_test
