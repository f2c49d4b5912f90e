// The reports of the PESL segregation, the PESL balance by maturity and the TAP.
#include "financial/pesl/saldo_pesl_dao.h"
#include "financial/pesl/tap.h"
#include "reports/pesl/rpt_saldo_pesl.h"
#include "reports/pesl/rpt_segregacao_pesl.h"
#include "reports/pesl/rpt_tap.h"
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/report/kv_report_export.h"
#include "tests/support/test_report_context.h"
#include "tests/support/test_support.h"

namespace rpt_pesl_test {

using namespace diops::test;
using namespace diops::test::report;

namespace {

// Checks the printed text of three reports by writing rows to the test database, choosing a
// quarter and comparing the resulting bands with literal strings. The segregation tests insert
// their own rows, with a helper for the yearly count. The balance and TAP tests first let the
// production classes create the quarter's lines and then update a few of them. In each case the
// data and the current quarter are set before the report is built, since the report takes its
// quarter from that shared setting.
class RptPesl : public ReportTest {
protected:
    // The year serves both as the key of the row and as its id_exercicio, so counts for different
    // years can sit side by side. A second call with the same year would repeat the key.
    void beneficiarios(const QString &exercicio, int qtd) const
    {
        db().exec({QStringLiteral(
                       "insert into segregacao_beneficiario (segregacao_beneficiarioid, id_operadora, id_exercicio, "
                       "qtd_beneficiario) values (%1, '%2', '%3', %4)")
                       .arg(exercicio, SeedOperadora, exercicio, QString::number(qtd))});
    }
};

TEST_F(RptPesl, SegregationLayoutOfTheQuarterAndWindowOfDays)
{
    // The count printed is that of the year before the quarter's own: 201704 shows the 99,999
    // stored for 2016, and 201804 the 100,000 stored for 2017.
    beneficiarios(QStringLiteral("2016"), 99999);
    beneficiarios(QStringLiteral("2017"), 100000);
    // Both quarters get the same four amounts, so the differences between the two printouts come
    // from the layout and not from the amounts.
    for (const char *t : {"201704", "201804"})
        db().exec({QStringLiteral("insert into segregacao values ('%1', '%2', 1000.10, 2000.20, 300.03, 400.04)")
                       .arg(SeedOperadora, QString::fromLatin1(t))});
    SetCurrentQuarter(QStringLiteral("201704"));
    TKVReportDocument doc = TRptSegregacaoPESL().Documento();
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")), QStringList{QStringLiteral("Descrição | Valor R$")});
    // This layout has a single value column: 1000.10 + 2000.20 = 3000.30. The stored 300.03 and
    // 400.04 must appear nowhere in it.
    EXPECT_EQ(
        Bands(doc, QStringLiteral("row")),
        (QStringList{QStringLiteral("Quantidade de Beneficiários em 31/12/2016 | 99.999"),
                     QStringLiteral("Eventos/Sinistros conhecidos ou avisados nos últimos 60 dias (*) | 1.000,10"),
                     QStringLiteral("Eventos/Sinistros conhecidos ou avisados há mais de 60 dias | 2.000,20"),
                     QStringLiteral("Total Provisão | 3.000,30")}));
    // The footnote is looked up on the laid-out pages by its whole text. FindBox gives a null
    // pointer when no box holds that text.
    EXPECT_NE(FindBox(Pages(doc),
                      QStringLiteral("* considerar os 60 dias que antecedem a data-base do fechamento do "
                                     "trimestre, inclusive o último dia")),
              nullptr);

    SetCurrentQuarter(QStringLiteral("201804"));
    doc = TRptSegregacaoPESL().Documento();
    // Three value columns now, the third adding the first two: 1000.10 + 300.03 = 1300.13 and
    // 2000.20 + 400.04 = 2400.24. The total row adds downwards, 3000.30 and 700.07, which makes
    // 3700.37. The count fills the first column and leaves the other two blank.
    EXPECT_EQ(
        Bands(doc, QStringLiteral("row")),
        (QStringList{QStringLiteral("Quantidade de Beneficiários em 31/12/2017 | 100.000 |  | "),
                     QStringLiteral("Eventos/Sinistros conhecidos ou avisados nos últimos 30 dias (*) | 1.000,10 | "
                                    "300,03 | 1.300,13"),
                     QStringLiteral("Eventos/Sinistros conhecidos ou avisados há mais de 30 dias | 2.000,20 | 400,04 | "
                                    "2.400,24"),
                     QStringLiteral("Total Provisão | 3.000,30 | 700,07 | 3.700,37")}));
    // A quarter without its row prints zeros.
    SetCurrentQuarter(QStringLiteral("201904"));
    EXPECT_EQ(Bands(TRptSegregacaoPESL().Documento(), QStringLiteral("row")).last(),
              QStringLiteral("Total Provisão | 0,00 | 0,00 | 0,00"));
}

TEST_F(RptPesl, SegregationAmountsAndCountExportAsNumbers)
{
    beneficiarios(QStringLiteral("2017"), 100000);
    db().exec({QStringLiteral("insert into segregacao values ('%1', '201804', 1000.10, 2000.20, 300.03, 400.04)")
                   .arg(SeedOperadora)});
    SetCurrentQuarter(QStringLiteral("201804"));
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("pesl.xlsx"));
    KVReportExport::SaveXlsx(TRptSegregacaoPESL().Documento(), file);
    QStringList rows;
    for (const TKVSheetRow &row : KVSpreadsheet::ReadFirstSheet(file)) {
        // The emptiness test comes before first(), which must not be called on a row without
        // cells.
        const QString first = row.isEmpty() ? QString() : row.first().Text();
        if (!first.startsWith(QStringLiteral("Total Provisão")) && !first.startsWith(QStringLiteral("Quantidade")))
            continue;
        // Collects the cells after the label and skips blank ones. A text cell gets the prefix
        // "texto ", so an amount exported as text fails the comparison even when its digits are
        // right.
        QStringList cells;
        for (qsizetype c = 1; c < row.size(); ++c)
            if (!row.at(c).IsEmpty())
                cells << (row.at(c).Kind == TKVCellKind::ckNumber ? QString::number(row.at(c).Number, 'f', 2)
                                                                  : QStringLiteral("texto ") + row.at(c).Text());
        rows << cells.join(QLatin1Char('|'));
    }
    // The count shows decimals because every number is formatted with two places here, not because
    // the sheet stores them.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("100000.00"), QStringLiteral("3000.30|700.07|3700.37")}));
}

TEST_F(RptPesl, BalanceByMaturityPrintsEachContractWithItsSums)
{
    // The template has to exist first, because the updates below only change lines and would touch
    // nothing in an empty table.
    TSaldoPeslDAO().CriarTemplate(SeedOperadora, QStringLiteral("202204"));
    db().exec(
        {QStringLiteral(
             "update saldo_pesl set valor_psus = 1.5, valor_pcao = 2 where contrato = 'PRE' and sequencia <> 2"),
         QStringLiteral("update saldo_pesl set valor_pcpo = 1234567.89 where contrato = 'POS' and sequencia = 3")});
    SetCurrentQuarter(QStringLiteral("202204"));
    const TKVReportDocument doc = TRptSaldoPESL().Documento();
    // Stops the test here if the count is wrong, since the second part is indexed next.
    ASSERT_EQ(doc.Parts.size(), 2u);
    EXPECT_EQ(doc.Parts[1].NewPage, TKVReportNewPage::Always);
    EXPECT_EQ(
        Bands(doc, QStringLiteral("row")),
        (QStringList{QStringLiteral("Eventos/sinistros avisados até 30 dias | 1,50 | 0,00 | 2,00"),
                     QStringLiteral("Eventos/sinistros avisados de 31 a 60 dias | 0,00 | 0,00 | 0,00"),
                     QStringLiteral("Eventos/Sinistros avisados há mais de 60 dias | 1,50 | 0,00 | 2,00"),
                     QStringLiteral("Eventos/sinistros avisados até 30 dias | 0,00 | 0,00 | 0,00"),
                     QStringLiteral("Eventos/sinistros avisados de 31 a 60 dias | 0,00 | 0,00 | 0,00"),
                     QStringLiteral("Eventos/Sinistros avisados há mais de 60 dias | 0,00 | 1.234.567,89 | 0,00")}));
    const TKVReportPages pages = Pages(doc);
    // The sums of the PRE part are searched on the pages, as no row holds these texts: 1.5 + 0 +
    // 1.5 = 3.00 and 2 + 0 + 2 = 4.00.
    EXPECT_NE(FindBox(pages, QStringLiteral("3,00")), nullptr);
    EXPECT_NE(FindBox(pages, QStringLiteral("4,00")), nullptr);
}

TEST_F(RptPesl, TapPrintsTheGroupingsWithSimOrNao)
{
    TTAP().CreateTrimestre(SeedOperadora, QStringLiteral("201904"));
    // Only the second grouping is changed, so the first one shows how untouched columns print.
    db().exec({QStringLiteral(
        "update tap set ajustebiometrico = 'S', taxacancelamento = 12.5, metodointerpolacao = 'Svensson' "
        "where sequencial = 2")});
    SetCurrentQuarter(QStringLiteral("201904"));
    TRptTAP rpt;
    EXPECT_EQ(rpt.RelatorioImpresso()->Orientation(), QPageLayout::Landscape);
    const QStringList rows = Bands(rpt.Documento(), QStringLiteral("row"));
    ASSERT_EQ(rows.size(), 4);
    // An untouched line prints "Não" for its flags, 0,00 for its rates and a blank for the
    // interpolation method.
    EXPECT_EQ(rows[0], QStringLiteral("Carteira individual | Não | 0,00 | 0,00 | 0,00 | 0,00 | Não |  | 0,00"));
    EXPECT_EQ(rows[1],
              QStringLiteral("Coletivo por adesão | Sim | 12,50 | 0,00 | 0,00 | 0,00 | Não | Svensson | 0,00"));
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("Corresponsabilidade assumida em pré-pagamento |")));
}

} // namespace

} // namespace rpt_pesl_test
