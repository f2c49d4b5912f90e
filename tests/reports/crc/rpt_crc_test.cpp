// The two reports of the credit-risk capital: parcel 1 with the registration masked
// and the nine amounts exact; parcel 2 with the five template fields, 0 without a row.
#include "reports/controller/foltra_report_controller.h"
#include "reports/crc/rpt_creditos_debitos_crc.h"
#include "reports/crc/rpt_fundos_investimentos_crc.h"
#include "tests/support/test_report_context.h"

namespace rpt_crc_test {

using namespace diops::test::report;

namespace {

// Checks both reports by inserting rows through db(), building the report object and comparing the
// text bands of the document it returns. The fixture adds nothing to ReportTest. Neither test sets
// a quarter, and the expected file names show that operator 123456 and quarter 202304 are current
// by default, so the inserted rows carry those keys. Amounts are compared as printed, with a point
// for thousands and a comma for decimals.
class RptCrc : public ReportTest {};

} // namespace

TEST_F(RptCrc, ParcelOneOneLinePerCounterpartOnALandscapePage)
{
    // ZETA goes in before ALFA, so the expected order below cannot come from the order of
    // insertion. Row 3 has the same operator but quarter 202104, and must not print.
    db().exec(
        {QStringLiteral(
             "insert into creditos_debitos_crc (creditos_debitos_crc_id, id_operadora, id_trimestre, registro_ans, "
             "nome, vl_campo2, vl_campo5, vl_campo10) values (1, '123456', '202304', '654321', 'ZETA SAÚDE', "
             "1234567890123.45, -10.5, 0.01)"),
         QStringLiteral(
             "insert into creditos_debitos_crc (creditos_debitos_crc_id, id_operadora, id_trimestre, registro_ans, "
             "nome) values (2, '123456', '202304', '001234', 'ALFA')"),
         QStringLiteral(
             "insert into creditos_debitos_crc (creditos_debitos_crc_id, id_operadora, id_trimestre, registro_ans, "
             "nome, vl_campo3) values (3, '123456', '202104', '777777', 'OUTRO TRIMESTRE', 5)")});
    TRptCreditosDebitosCRC rpt;
    EXPECT_EQ(rpt.NomeArquivo(), QStringLiteral("CreditosDebitosCRC_123456_2023T4"));
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Name, QString::fromUtf8(TReport::Kind(TReportName::rptnCreditosDebitosCRC).Title));
    EXPECT_EQ(
        Bands(doc, QStringLiteral("captions")),
        QStringList{QStringLiteral("Registro\nANS | Nome | Campo 2 | Campo 3 | Campo 4 | Campo 5 | Campo 6 | Campo 7 | "
                                   "Campo 8 | Campo 9 | Campo 10")});
    // The mask sets a hyphen before the last digit and keeps leading zeros: 001234 prints as
    // 00123-4. Amount columns left out of the insert are null and print blank, not 0,00.
    EXPECT_EQ(
        Bands(doc, QStringLiteral("row")),
        (QStringList{QStringLiteral("00123-4 | ALFA |  |  |  |  |  |  |  |  | "),
                     QStringLiteral("65432-1 | ZETA SAÚDE | 1.234.567.890.123,45 |  |  | -10,50 |  |  |  |  | 0,01")}));
    EXPECT_EQ(doc.Page.Orientation, QPageLayout::Landscape);
}

TEST_F(RptCrc, ParcelTwoTheFiveFieldsWithTheQuartersValues)
{
    {
        // The table has no row for the quarter yet, so this block has to stay ahead of the insert
        // below.
        const TKVReportDocument doc = TRptFundosInvestimentosCRC().Documento();
        const QStringList rows = Bands(doc, QStringLiteral("row"));
        // A wrong count ends the test here, because the loop indexes rows 0 to 4.
        ASSERT_EQ(rows.size(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(rows[i].startsWith(QStringLiteral("Campo%1 | ").arg(i + 1))) << rows[i].toStdString();
            EXPECT_TRUE(rows[i].endsWith(QStringLiteral(" | 0,00"))) << rows[i].toStdString();
        }
        EXPECT_EQ(doc.Name, QString::fromUtf8(TReport::Kind(TReportName::rptnFundosInvestimentosCRC).Title));
    }
    db().exec({QStringLiteral(
        "insert into fundos_investimentos_crc (fundos_investimentos_crc_id, id_operadora, id_trimestre, "
        "vl_campo1, vl_campo4) values (1, '123456', '202304', 1500.5, -3)")});
    TRptFundosInvestimentosCRC rpt;
    EXPECT_EQ(rpt.RelatorioImpresso()->Orientation(), QPageLayout::Landscape);
    EXPECT_EQ(rpt.NomeArquivo(), QStringLiteral("FundosInvestimentosCRC_123456_2023T4"));
    const QStringList rows = Bands(rpt.Documento(), QStringLiteral("row"));
    ASSERT_EQ(rows.size(), 5);
    // The row index is the field number less one: vl_campo1 = 1500.5 lands in rows[0] and
    // vl_campo4 = -3 in rows[3].
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" | 1.500,50")));
    EXPECT_TRUE(rows[3].endsWith(QStringLiteral(" | -3,00")));
    EXPECT_EQ(Bands(rpt.Documento(), QStringLiteral("captions")),
              QStringList{QStringLiteral("Código Campo | Título | Descrição | Valor")});
}

} // namespace rpt_crc_test
