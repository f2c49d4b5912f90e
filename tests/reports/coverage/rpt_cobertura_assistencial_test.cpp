// Both assistance-coverage reports: the block of each row whose total is above 0,
// in the layout of the quarter.
#include "reports/coverage/rpt_cobertura_assistencial.h"
#include "reports/coverage/rpt_cobertura_assistencial2016.h"
#include "tests/support/test_report_context.h"

namespace rpt_cobertura_assistencial_test {

using namespace diops::test::report;

namespace {

// Checks the coverage reports on three levels: the choice of layout from the quarter, the sum for
// the grand total, and the documents built from seeded data. The first two call static functions
// and need no fixture. The document tests make a quarter current, create the report and compare
// its parts, captions and rows as text.
class RptCobertura : public ReportTest {};

} // namespace

TEST(CoberturaLeiaute, ByTheQuartersYear)
{
    // All of 2016 uses the base layout, 2017 and 2018 have one each, and the 2019 layout also
    // serves later years, as 202304 shows.
    const std::pair<const char *, const char *> cases[] = {
        {"201601", "frxReport"},
        {"201604", "frxReport"},
        {"201704", "frxReport2017"},
        {"201804", "frxReport2018"},
        {"201904", "frxReport2019"},
        {"202304", "frxReport2019"},
    };
    for (const auto &[trimestre, leiaute] : cases)
        EXPECT_EQ(TRptCoberturaAssistencial2016::Leiaute(QString::fromLatin1(trimestre)), QString::fromLatin1(leiaute))
            << trimestre;
}

TEST(CoberturaTotalGeral, ExactSumBlankWhenZero)
{
    // The sum must be exact: 0.10 + 0.20 is 0.30, which binary floating point would miss. 1.00 -
    // 1.00 gives an empty text instead of 0.00, an empty operand counts as zero, and "3" comes
    // back with two decimals.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"23.00", "1.10", "24.10"},
        {"0.10", "0.20", "0.30"},
        {"5.00", "-7.50", "-2.50"},
        {"1.00", "-1.00", ""},
        {"3", "", "3.00"},
    };
    for (const auto &[tt, ou, total] : cases)
        EXPECT_EQ(TRptCoberturaAssistencial2016::TotalGeral(QString::fromLatin1(tt), QString::fromLatin1(ou)),
                  QString::fromLatin1(total));
}

TEST_F(RptCobertura, Before2016MedicalThenDentalBlocksWithoutTheRowsOfTotalZero)
{
    SetCurrentQuarter(QStringLiteral("201504"));
    const TRptCoberturaAssistencial rpt;
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Page.Orientation, QPageLayout::Landscape);
    // An exact list, so a block whose total is zero would show up here as an additional part.
    EXPECT_EQ(Bands(doc, QStringLiteral("part")),
              (QStringList{QStringLiteral("ASSISTÊNCIA MÉDICO-HOSPITALAR"),
                           QStringLiteral("Eventos de Médico-Hospitalar: 411111011"),
                           QStringLiteral("Eventos Odontológicos: 411211011")}));
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")),
              (QStringList{QStringLiteral(" | Consulta Médica | Exames | Terapias | Internações | Outros Atend. | "
                                          "Demais Despesas | Total"),
                           QStringLiteral(" | Procedimento Odontológicos | Total")}));
    const QStringList rows = Bands(doc, QStringLiteral("row"));
    // The first five rows are the medical block and the next five the dental one, which is why the
    // total is at index 4 and the dental block starts at 5.
    ASSERT_EQ(rows.size(), 10);
    // The row total is the sum of its cells, 11 + 12 = 23, and cells without a value stay blank.
    EXPECT_EQ(rows[0], QStringLiteral("Rede Própria | 11,00 | 12,00 |  |  |  |  | 23,00"));
    EXPECT_EQ(rows[4], QStringLiteral("Total |  |  |  |  |  |  | 23,00"));
    EXPECT_EQ(rows[5], QStringLiteral("Rede Própria | 9,90 | 9,90"));
    EXPECT_FALSE(Bands(doc, QStringLiteral("text")).isEmpty());
}

TEST_F(RptCobertura, From2016TheLinesOfEachLayout)
{
    // A null captions pointer means that the quarter uses the common heading in base; only 202304
    // brings its own.
    struct Case {
        const char *trimestre;
        QStringList rotulos;
        const char *captions;
    };
    const QString base = QStringLiteral(
        " | Consulta Médica | Exames | Terapias | Internações | Outros Atend. | Demais Despesas | Total");
    const Case cases[] = {
        // clang-format off
        {"201604",
         {"Rede Própria", "Rede Contratada", "Reembolso", "Intercâmbio Eventual", "Total", "Outras Formas de Pagamento",
          "Total Geral"},
         nullptr},
        {"201704",
         {"Rede Própria", "Rede Contratada", "Reembolso", "Intercâmbio Eventual", "Outras Formas de Pagamento",
          "Total"},
         nullptr},
        {"201804",
         {"Rede Própria", "Rede Contratada", "Reembolso", "Intercâmbio Eventual", "Outras Formas de Pagamento",
          "Atendimento em Corresponsabilidade", "Total"},
         nullptr},
        {"202304",
         {"Rede Própria", "Rede Contratada", "Reembolso", "Intercâmbio Eventual", "Total de Eventos",
          "(-) Corresp. Cedida"},
         " | Consulta Médica | Exames | Terapias | Internações | Outros Atendimentos | Demais Despesas"},
        // clang-format on
    };
    for (const Case &c : cases) {
        SetCurrentQuarter(QString::fromLatin1(c.trimestre));
        const TRptCoberturaAssistencial2016 rpt;
        const TKVReportDocument doc = rpt.Documento();
        EXPECT_EQ(Bands(doc, QStringLiteral("part")),
                  QStringList{QStringLiteral("Eventos de Médico-Hospitalar: 411111011")});
        QStringList rotulos;
        // Only the label before the first bar is kept, so this test fixes which lines appear and
        // in what order, whatever their amounts.
        for (const QString &row : Bands(doc, QStringLiteral("row")))
            rotulos << row.section(QStringLiteral(" | "), 0, 0);
        EXPECT_EQ(rotulos, c.rotulos) << c.trimestre;
        // The last captions band is the one that names the columns; in 202304 another heading band
        // stands above it.
        EXPECT_EQ(Bands(doc, QStringLiteral("captions")).last(), c.captions ? QString::fromUtf8(c.captions) : base);
    }
}

TEST_F(RptCobertura, TotalGeralAndTheCededCoResponsibility)
{
    SetCurrentQuarter(QStringLiteral("201604"));
    // The grand total adds 23.00 and 1.10, and prints in the last column only.
    EXPECT_EQ(Bands(TRptCoberturaAssistencial2016().Documento(), QStringLiteral("row")).last(),
              QStringLiteral("Total Geral |  |  |  |  |  |  | 24,10"));
    // The quarter has to change before the new report object is created.
    SetCurrentQuarter(QStringLiteral("202304"));
    const TKVReportDocument doc = TRptCoberturaAssistencial2016().Documento();
    // The ceded amount is printed as a negative. This layout has no total column, so the row ends
    // with the blank cell of the last expense column.
    EXPECT_EQ(Bands(doc, QStringLiteral("row")).last(), QStringLiteral("(-) Corresp. Cedida | -2,00 |  |  |  |  | "));
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")).first(), QStringLiteral(" | Eventos Indenizáveis"));
}

} // namespace rpt_cobertura_assistencial_test
