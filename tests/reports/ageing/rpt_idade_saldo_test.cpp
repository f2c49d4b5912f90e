// The ageing report: its layout by quarter and the rows each layout prints.
#include "reports/ageing/rpt_idade_saldo.h"
#include "tests/support/test_report_context.h"

namespace rpt_idade_saldo_test {

using namespace diops::test::report;

namespace {

// Adds nothing to ReportTest; it gives these tests a suite name of their own while keeping the
// base's database access.
class RptIdadeSaldo : public ReportTest {};

} // namespace

// The pairs sit on both sides of each change of layout: 200804 to 200901, 201204 to 201301 and
// 201704 to 201801. The year in a layout's name is not always its first year, since frxReport2010
// already serves 200901.
TEST(IdadeSaldoLeiaute, ByQuarter)
{
    const std::pair<const char *, const char *> cases[] = {
        {"200804", "frxReport"},
        {"200801", "frxReport"},
        {"200901", "frxReport2010"},
        {"200904", "frxReport2010"},
        {"201001", "frxReport2010"},
        {"201204", "frxReport2010"},
        {"201301", "frxReport2013"},
        {"201704", "frxReport2013"},
        {"201801", "frxReport2018"},
        {"202304", "frxReport2018"},
    };
    for (const auto &[trimestre, leiaute] : cases)
        EXPECT_EQ(TRptIdadeSaldo::Leiaute(QString::fromLatin1(trimestre)), QString::fromLatin1(leiaute)) << trimestre;
}

TEST_F(RptIdadeSaldo, Before2009OnlyTheAssetsOfTheOlderTables)
{
    // The older tables hold the quarters up to 200804.
    db().exec({QStringLiteral("insert into Operadora (id_operadora, id_trimestre) values ('123456', '200804')"),
               QStringLiteral("insert into Idade_Saldo_Ativo (id_operadora, id_trimestre, dias, dias_descricao, "
                              "plano_individual, plano_coletivo_pre, outros_creditos) "
                              "values ('123456', '200804', 30, 'A vencer', 10, 20, 3.33)"),
               QStringLiteral("insert into Idade_Saldo_Passivo (id_operadora, id_trimestre, dias, dias_descricao, "
                              "evento_liquidar) values ('123456', '200804', 30, 'A vencer', 5)")});
    // The report is constructed without arguments and takes its quarter from the current
    // selection, so this has to come first.
    SetCurrentQuarter(QStringLiteral("200804"));
    const TRptIdadeSaldo rpt;
    EXPECT_EQ(rpt.RelatorioImpresso()->Name(), QStringLiteral("frxReport"));
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Page.Orientation, QPageLayout::Landscape);
    // A payables row was inserted as well, yet the receivables are the only part printed.
    EXPECT_EQ(Bands(doc, QStringLiteral("part")), QStringList{QStringLiteral("CONTAS DE ATIVO")});
    // The inserted 10, 20 and 3.33 appear with a decimal comma and two places. Columns the insert
    // left out print as blanks, not as 0,00.
    EXPECT_EQ(Bands(doc, QStringLiteral("row")),
              QStringList{QStringLiteral("A vencer | 10,00 | 20,00 |  |  |  | 3,33")});
    EXPECT_TRUE(Bands(doc, QStringLiteral("captions"))
                    .at(0)
                    .startsWith(QStringLiteral(
                        "Vencimento\nFinanceiro | Planos Individuais | Planos Coletivos a Preços Pré-estabelecidos")));
    // Shows that the payables query does return rows, so their absence above comes from the layout
    // and not from missing data.
    EXPECT_TRUE(rpt.TemLinhas(QStringLiteral("qryPassivo")));
}

// Inserts nothing itself: the quarters used here already have their rows in the fixture's
// database. Payables must fill the first page and receivables the second, whatever the layout.
TEST_F(RptIdadeSaldo, FromIn24PayablesThenReceivablesOnANewPage)
{
    struct Case {
        const char *trimestre;
        const char *leiaute;
        bool faturamentoAntecipado; // the early-billing row is printed
        const char *colunaPagar;    // a caption of that layout's payables
        const char *colunaReceber;  // and of its receivables
    };
    // Two quarters share frxReport2010, one from 2009 and one from the last year of that layout,
    // and must print alike. The later layouts drop the early-billing row and are told apart by a
    // caption on each page.
    const Case cases[] = {
        // clang-format off
        // The quarters of 2009 are kept in the IN 24 tables.
        {"200904", "frxReport2010", true, "Eventos/ Sinistros a Liquidar", "Convênios a Receber/Outras"},
        {"201204", "frxReport2010", true, "Eventos/ Sinistros a Liquidar", "Convênios a Receber/Outras"},
        {"201704", "frxReport2013", false, "Eventos/ Sinistros a Liquidar (SUS)",
         "Créditos de Operações de Administração de Beneficiários"},
        {"201804", "frxReport2018", false, "Tributos Encargos Recolher",
         "Créditos de Operadoras\nPreço Pós-estabelecido"},
        // clang-format on
    };
    for (const Case &c : cases) {
        SetCurrentQuarter(QString::fromLatin1(c.trimestre));
        const TRptIdadeSaldo rpt;
        ASSERT_EQ(rpt.RelatorioImpresso()->Name(), QString::fromLatin1(c.leiaute));
        const TKVReportPages pages = Pages(rpt.Documento());
        // Stops the test before the page indexes below could run past the end.
        ASSERT_EQ(pages.Count(), 2) << c.trimestre;
        EXPECT_EQ(pages.Pages[0].BandsOf(QStringLiteral("part")),
                  QStringList{QStringLiteral("DISTRIBUIÇÃO DOS SALDOS DE CONTA A PAGAR")});
        EXPECT_EQ(pages.Pages[1].BandsOf(QStringLiteral("part")),
                  QStringList{QStringLiteral("DISTRIBUIÇÃO DOS SALDOS DE CONTA A RECEBER")});
        EXPECT_TRUE(pages.Pages[0]
                        .BandsOf(QStringLiteral("captions"))
                        .join(QString())
                        .contains(QString::fromUtf8(c.colunaPagar)))
            << c.trimestre;
        EXPECT_TRUE(pages.Pages[1]
                        .BandsOf(QStringLiteral("captions"))
                        .join(QString())
                        .contains(QString::fromUtf8(c.colunaReceber)))
            << c.trimestre;
        const QStringList receber = pages.Pages[1].BandsOf(QStringLiteral("row"));
        // The early-billing row comes on top of the ordinary one, hence two rows or one.
        EXPECT_EQ(receber.size(), c.faturamentoAntecipado ? 2 : 1) << c.trimestre;
        EXPECT_EQ(receber.join(QString()).contains(QStringLiteral("(-)Faturamento Antecipado")),
                  c.faturamentoAntecipado);
        // Taking the last row skips the early-billing row, which prints first where it exists. The
        // amounts at the start of the row are the same in all four quarters.
        EXPECT_TRUE(receber.last().startsWith(QStringLiteral("A vencer | 100,00 |  |  | 40,50")));
        EXPECT_EQ(pages.Pages[0].BandsOf(QStringLiteral("row")).size(), 1);
        // The second page has to know the total number of pages, not just its own.
        EXPECT_TRUE(pages.Pages[1]
                        .BandsOf(QStringLiteral("header"))
                        .join(QString())
                        .contains(QStringLiteral("Páginas 2 de 2")));
    }
}

// Both quarters hold the same amounts, so only the layout makes the difference. The 2018 layout
// prints 3,00 and 5,00 in separate columns where the 2013 layout has a single 8,00, their sum.
TEST_F(RptIdadeSaldo, The2018LayoutSplitsTheCreditsOfOperators)
{
    SetCurrentQuarter(QStringLiteral("201804"));
    // Page index 1 is the receivables page, as the payables come first.
    const QString row = Pages(TRptIdadeSaldo().Documento()).Pages.at(1).BandsOf(QStringLiteral("row")).last();
    EXPECT_TRUE(row.endsWith(QStringLiteral("| 140,50 |  | 3,00 | 5,00"))) << row.toStdString();
    SetCurrentQuarter(QStringLiteral("201704"));
    const QString row2013 = Pages(TRptIdadeSaldo().Documento()).Pages.at(1).BandsOf(QStringLiteral("row")).last();
    EXPECT_TRUE(row2013.endsWith(QStringLiteral("| 140,50 |  | 8,00"))) << row2013.toStdString();
}

} // namespace rpt_idade_saldo_test
