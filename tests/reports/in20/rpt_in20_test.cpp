// The IN 20 report: the tax accounts of the chart in force, each with its tax rows
// that name a tax type, their sums, and the sums of the accounts.
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/report/kv_report_lib.h"
#include "reports/in20/rpt_in20.h"
#include "tests/support/test_report_context.h"

#include <QDate>

namespace rpt_in20_test {

using namespace diops::test::report;

namespace {

class RptIN20 : public ReportTest {};

} // namespace

TEST_F(RptIN20, AccountsWithTheirTaxRowsAndSums)
{
    const TRptIN20 rpt;
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Page.Orientation, QPageLayout::Landscape);
    const QStringList rows = Bands(doc, QStringLiteral("row"));
    EXPECT_EQ(rows,
              (QStringList{
                  QStringLiteral("2188 | TRIBUTOS PARCELADOS | 31/12/2023 | 1.000,00 | 100,00 | 10,00 | 910,00"),
                  QStringLiteral("IR | Imposto de Renda | 30/06/2023 |  | 60 | 6.000,00 | 1.200,00 | 4.900,00 | 49 | "
                                 "100,00 | 1 | 10,00 | 4.810,00"),
                  QStringLiteral("2189 | OUTROS TRIBUTOS | 31/12/2023 | 1.000,00 | 100,00 | 10,00 | 910,00")}));
    // The tax row without a type is neither printed nor summed; the account without
    // tax rows has no block of its own.
    const QStringList totals = Bands(doc, QStringLiteral("total"));
    EXPECT_EQ(totals,
              (QStringList{QStringLiteral("Total | 6.000,00 | 1.200,00 | 4.900,00 |  | 100,00 |  | 10,00 | 4.810,00"),
                           QStringLiteral("Total Contas | 2.000,00 | 200,00 | 20,00 | 1.820,00")}));
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")).size(), 2);
    EXPECT_TRUE(rpt.TemLinhas(QStringLiteral("qryTributoSaldo")));
}

TEST_F(RptIN20, OnlyAccountsOfTheChartOfTheQuartersYear)
{
    // 2015 uses another chart, which holds neither account.
    db().exec({QStringLiteral("update Tributo_Conta set id_trimestre = '201504'"),
               QStringLiteral("update Tributo_Saldo set id_trimestre = '201504'")});
    SetCurrentQuarter(QStringLiteral("201504"));
    const TRptIN20 rpt;
    EXPECT_FALSE(rpt.TemLinhas(QStringLiteral("qryTributoConta")));
    EXPECT_TRUE(Bands(rpt.Documento(), QStringLiteral("row")).isEmpty());
}

TEST_F(RptIN20, TheSpreadsheetHoldsItsDatesAsDates)
{
    const TRptIN20 rpt;
    diops::test::TempFolder dir;
    const QString file = dir.file(rpt.NomeArquivo() + QStringLiteral(".XLS"));
    ASSERT_TRUE(TKVReportLib::SaveToFile(rpt.Documento(), file, QStringLiteral("XLSReport")));
    // The competence dates of the accounts and of the tax row, under the page header
    // (whose printing date stays its text): dates, not texts.
    std::vector<QDate> dates;
    bool body = false;
    for (const TKVSheetRow &row : KVSpreadsheet::ReadFirstSheet(file))
        for (const TKVSheetCell &cell : row) {
            body |= cell.Value == QLatin1String("Conta");
            if (!body)
                continue;
            EXPECT_FALSE(cell.Kind == TKVCellKind::ckText &&
                         QDate::fromString(cell.Value, QStringLiteral("dd/MM/yyyy")).isValid())
                << cell.Value.toStdString();
            if (cell.IsDate)
                dates.push_back(QDate(1899, 12, 30).addDays(qint64(cell.Number)));
        }
    EXPECT_EQ(dates, (std::vector<QDate>{QDate(2023, 12, 31), QDate(2023, 6, 30), QDate(2023, 12, 31)}));
}

} // namespace rpt_in20_test
