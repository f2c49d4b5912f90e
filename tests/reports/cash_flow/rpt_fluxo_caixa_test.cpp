// Both cash-flow reports: the quarter's lines, the totals bold and shaded, and the
// months of the detailed report.
#include "reports/cash_flow/rpt_fluxo_caixa_mensal.h"
#include "reports/cash_flow/rpt_fluxo_caixa_trimestral.h"
#include "tests/support/test_report_context.h"

namespace rpt_fluxo_caixa_test {

using namespace diops::test::report;

namespace {

// Checks the cash-flow reports at two levels: the static rules for row style and month names are
// called directly, without the fixture's data, and the full reports are then read back as band
// texts. Style is not part of a band's text, so estilo takes it from the boxes of the laid-out
// page.
class RptFluxoCaixa : public ReportTest {};

// Bold and shaded as the laid-out page shows the row that starts with description.
std::pair<bool, QColor> estilo(const TKVReportPages &pages, const QString &descricao)
{
    // A description that isn't found gives the same pair as a plain row. The quarterly test
    // compares the row texts first, which shows that the line is there.
    const TKVReportBox *box = FindBox(pages, descricao);
    if (!box)
        return {false, QColor()};
    QColor fill;
    // The shade is a box of its own, filled and without text, so it is matched to the description
    // by their equal top edge. Only the first page is searched.
    for (const TKVReportBox &b : pages.Pages[0].Boxes)
        if (b.Fill.isValid() && b.Text.isEmpty() && b.Rect.top() == box->Rect.top())
            fill = b.Fill;
    return {box->Bold, fill};
}

} // namespace

TEST(FluxoCaixaRegra, GroupAndGrandTotalsAreBoldOverTheColour)
{
    const QColor cor(192, 192, 192);
    for (const char *seq : {"A00", "B00", "C00", "T00"}) {
        TKVReportRow row;
        TRptFluxoCaixaTrimestral::RegraLinha(QString::fromLatin1(seq), cor, row);
        EXPECT_TRUE(row.Bold) << seq;
        EXPECT_EQ(row.Shade, cor) << seq;
    }
    // Ending in 00 is not enough, as D00 shows, and neither is a shortened T0: the code has to be
    // one of the four totals.
    for (const char *seq : {"B01", "A01", "D00", "", "T0"}) {
        TKVReportRow row;
        // Starts bold so that the rule has to clear the flag on a plain row; leaving it untouched
        // would fail.
        row.Bold = true;
        TRptFluxoCaixaTrimestral::RegraLinha(QString::fromLatin1(seq), cor, row);
        EXPECT_FALSE(row.Bold) << seq;
        EXPECT_FALSE(row.Shade.isValid()) << seq;
    }
}

TEST_F(RptFluxoCaixa, QuarterlyLinesWithTheTotalsBoldAndShaded)
{
    const TKVReportDocument doc = TRptFluxoCaixaTrimestral().Documento();
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")), QStringList{QStringLiteral("Descrição | Valor")});
    // The last line is the sum of the three groups: 600,00 - 50,25 + 0,00 = 549,75.
    EXPECT_EQ(Bands(doc, QStringLiteral("row")),
              (QStringList{QStringLiteral("ATIVIDADES OPERACIONAIS | 600,00"),
                           QStringLiteral("Recebimentos de Plano Saúde (+) | 600,00"),
                           QStringLiteral("ATIVIDADES DE INVESTIMENTO | -50,25"),
                           QStringLiteral("Recebimento de Venda de Ativo Imobilizado | -50,25"),
                           QStringLiteral("ATIVIDADES DE FINANCIAMENTO | 0,00"),
                           QStringLiteral("VARIAÇÃO LÍQUIDA DO CAIXA | 549,75")}));
    const TKVReportPages pages = Pages(doc);
    EXPECT_EQ(estilo(pages, QStringLiteral("ATIVIDADES DE INVESTIMENTO")), std::make_pair(true, QColor(192, 192, 192)));
    EXPECT_EQ(estilo(pages, QStringLiteral("Recebimento de Venda de Ativo Imobilizado")),
              std::make_pair(false, QColor()));
}

TEST_F(RptFluxoCaixa, DetailedReportHasTheMonthsOfTheQuarter)
{
    const TKVReportDocument doc = TRptFluxoCaixaMensal().Documento();
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")),
              QStringList{QStringLiteral("Descrição | Outubro | Novembro | Dezembro")});
    // The third row is the investment group. Its whole -50,25 falls in October, so the three
    // months add up to the amount in the quarterly report.
    EXPECT_EQ(Bands(doc, QStringLiteral("row")).at(2),
              QStringLiteral("ATIVIDADES DE INVESTIMENTO | -50,25 | 0,00 | 0,00"));
    EXPECT_TRUE(estilo(Pages(doc), QStringLiteral("VARIAÇÃO LÍQUIDA DO CAIXA")).first);
    EXPECT_EQ(Pages(doc)
                  .Pages.at(0)
                  .BandsOf(QStringLiteral("header"))
                  .join(QString())
                  .count(QStringLiteral("FLUXO DE CAIXA DETALHADO")),
              1);
}

TEST(FluxoCaixaMeses, NamesByTheQuarterNumber)
{
    // Quarter n starts at month 3 * (n - 1) + 1, so 2 gives April to June. A quarter that can't be
    // read still gives three names, all empty, which join as two bars; the report's three month
    // columns can therefore count on three entries.
    const std::pair<const char *, const char *> cases[] = {
        {"202301", "Janeiro|Fevereiro|Março"},
        {"202302", "Abril|Maio|Junho"},
        {"202303", "Julho|Agosto|Setembro"},
        {"202304", "Outubro|Novembro|Dezembro"},
        {"202305", "||"},
        {"2023", "||"},
        {"2023/4", "||"},
    };
    for (const auto &[trimestre, meses] : cases)
        EXPECT_EQ(TRptFluxoCaixaMensal::MesesDoTrimestre(QString::fromLatin1(trimestre)).join(QLatin1Char('|')),
                  QString::fromUtf8(meses))
            << trimestre;
}

} // namespace rpt_fluxo_caixa_test
