/*
 * Checks the monthly trial balance and cash flow reports, from the header data through the report
 * document to laid-out pages. The fixture stores one period and makes it the current one, and the
 * reports, built without an id, take their data from it. Tests add trial balance rows with Gravar
 * or cash flow lines with CriarFluxoCaixa, then look at the table that is the first item of the
 * document's first part. The last test covers the registration of the two print services.
 */
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_service_registry.h"
#include "monthly/monthly_services.h"
#include "monthly/period/competencia_service.h"
#include "monthly/report/balancete_mensal_report.h"
#include "monthly/report/fluxo_caixa_mensal_report.h"
#include "monthly/report/report_service.h"
#include "reports/reports_services.h"
#include "tests/support/test_mensal.h"
#include "tests/support/test_report_fit.h"

namespace monthly_reports_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class RelatoriosMensais : public MensalTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the insert below needs its database. No
        // trial balance or cash flow rows are added here, and the test for an empty period relies
        // on that.
        MensalTest::SetUp();
        TCompetenciaMensalEntity e = Entidade(u"123456"_s, u"202401"_s);
        e.Fcnpj = u"11222333000181"_s;
        TCompetenciaMensalDAO().Insert(e);
        // Has to come before any report is constructed, as this is the period the reports show.
        SetCompetenciaAtual(u"123456202401"_s);
    }
    // Joins the three parts of each header line into one text, so a test can look for a label
    // without depending on its position.
    static QString texto(const TKVReportDocument &d)
    {
        QStringList out;
        for (const auto &l : d.Header.Lines)
            out << l.Left << l.Center << l.Right;
        return out.join(u"|"_s);
    }
};

TEST_F(RelatoriosMensais, TheHeaderShowsThePeriodMasked)
{
    const TReportHeader h = TReportService::Header(u"123456202401"_s);
    EXPECT_EQ(h.RegistroANS, u"12345-6"_s);
    EXPECT_EQ(h.Competencia, u"2024/01"_s);
    EXPECT_EQ(h.CNPJ, u"11.222.333/0001-81"_s);
    EXPECT_EQ(h.NomeOperadora, u"OPERADORA MENSAL"_s);

    const TBalanceteMensalReport r;
    // The file name uses the plain registration and month, because the masked month contains a
    // slash.
    EXPECT_EQ(r.NomeArquivo(), u"Balancete_Mensal_123456_202401"_s);
    EXPECT_EQ(r.Report().Text(RptVarMensal::ReportTitle), u"BALANCETE MENSAL"_s);
    EXPECT_EQ(r.Report().Text(RptVarMensal::NomeAplicativo),
              TKVApplication::GetInstance()->ProductName() + u" Mensal"_s);
    EXPECT_EQ(r.Report().Text(RptVarMensal::Autor), u"KELVORA"_s);
    const QString cabecalho = texto(r.Documento());
    EXPECT_TRUE(cabecalho.contains(u"Registro ANS: 12345-6"_s)) << cabecalho.toStdString();
    EXPECT_TRUE(cabecalho.contains(u"Competência: 2024/01"_s)) << cabecalho.toStdString();
    // The page numbers are still placeholders in the document, since the number of pages is not
    // known before layout.
    EXPECT_TRUE(cabecalho.contains(u"Páginas [Page#] de [TotalPages#]"_s));
    EXPECT_EQ(TFluxoCaixaMensalReport().NomeArquivo(), u"Fluxo_Caixa_Mensal_123456_202401"_s);
}

TEST_F(RelatoriosMensais, AnEmptyPeriodPrintsNoLines)
{
    const TBalanceteMensalReport r;
    const TKVReportDocument d = r.Documento();
    // Has to stop the test on failure, because the next line indexes the first part.
    ASSERT_EQ(d.Parts.size(), 1u);
    EXPECT_TRUE(std::get<TKVReportTable>(d.Parts[0].Items[0]).Rows.empty());
}

TEST_F(RelatoriosMensais, EveryAccountOfThePeriodInCodeOrder)
{
    // Stored before 111111111 on purpose. Codes are ordered as text, so 111111111 comes before 2,
    // while as numbers they would be the other way round.
    Gravar(u"123456202401"_s, u"2"_s, "0", "0", "0", "5");
    Gravar(u"123456202401"_s, u"111111111"_s, "1", "2", "3", "0");
    // The same month of another operator must add no row: the report below still has two.
    InserirPeriodo(u"654321"_s, u"202401"_s);
    Gravar(u"654321202401"_s, u"3"_s, "0");
    const TKVReportTable t = std::get<TKVReportTable>(TBalanceteMensalReport().Documento().Parts[0].Items[0]);
    ASSERT_EQ(t.Rows.size(), 2u);
    EXPECT_EQ(t.Rows[0].Values[0].toString(), u"111111111"_s);
    EXPECT_EQ(t.Columns.size(), 6u);
    EXPECT_EQ(t.Columns[2].Caption, u"Saldo Inicial"_s);
}

TEST_F(RelatoriosMensais, OnlyTheSectionLinesOfTheCashFlowAreBanded)
{
    // Only the period row exists so far, so without this call the table would be empty and the
    // loop below would check nothing.
    TCompetenciaService().CriarFluxoCaixa(u"123456202401"_s);
    const TKVReportTable t = std::get<TKVReportTable>(TFluxoCaixaMensalReport().Documento().Parts[0].Items[0]);
    ASSERT_FALSE(t.Rows.empty());
    int bandas = 0;
    for (const TKVReportRow &row : t.Rows) {
        // Trimmed because the code is compared without surrounding blanks.
        const QString codigo = row.Values[0].toString().trimmed();
        EXPECT_EQ(row.Shade.isValid(), TFluxoCaixaMensalReport::LinhaDeSecao(codigo)) << codigo.toStdString();
        // Counting the bands makes sure that at least one section line was there. Otherwise a
        // report without any band could still satisfy the comparison above if no section line were
        // printed.
        bandas += row.Shade.isValid() ? 1 : 0;
    }
    EXPECT_GT(bandas, 0);
    for (const char *c : {"100", "200", "300", "400"})
        EXPECT_TRUE(TFluxoCaixaMensalReport::LinhaDeSecao(QString::fromLatin1(c)));
    EXPECT_FALSE(TFluxoCaixaMensalReport::LinhaDeSecao(u"101"_s));
}

// The widest amounts the period's columns hold print whole, in both orientations.
TEST_F(RelatoriosMensais, TheWidestAmountsPrintInsideTheirCellsInBothOrientations)
{
    // Twelve digits before the decimal point, in both signs, so that each of the four amount
    // columns has to hold the longest text, with the minus sign, in one of the two rows.
    Gravar(u"123456202401"_s,
           u"123456789012345"_s,
           "-999999999999.99",
           "999999999999.99",
           "-999999999999.99",
           "999999999999.99");
    Gravar(u"123456202401"_s, u"2"_s, "999999999999.99", "-999999999999.99", "999999999999.99", "-999999999999.99");
    TCompetenciaService().CriarFluxoCaixa(u"123456202401"_s);
    // Gives all cash flow lines of the period the widest negative amount, so no line escapes the
    // check.
    auto q = KVData::CreateQuery(
        u"update fluxo_caixa_mensal set valor = -999999999999.99 where competencia_mensal_id = :i"_s);
    q->SetParam(u"i"_s, u"123456202401"_s);
    q->ExecSQL(u"gravar os valores do fluxo de caixa"_s);

    const TKVReportDocument documentos[] = {TBalanceteMensalReport().Documento(),
                                            TFluxoCaixaMensalReport().Documento()};
    // Taken by value, since the loop changes the orientation and should leave the array as it is.
    for (TKVReportDocument d : documentos)
        for (const auto orientacao : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            d.Page.Orientation = orientacao;
            const TKVReportPages pages = KVReportPrepare(d);
            EXPECT_EQ(report::Overflows(pages), QStringList())
                << (orientacao == QPageLayout::Portrait ? "retrato" : "paisagem");
            // No overflow alone would not prove much, as an amount that was shortened or left out
            // would not overflow either. One box must therefore hold the complete text.
            bool impresso = false;
            for (const TKVReportPageContent &page : pages.Pages)
                for (const TKVReportBox &box : page.Boxes)
                    impresso = impresso || box.Text == u"-999.999.999.999,99"_s;
            EXPECT_TRUE(impresso);
        }
}

TEST_F(RelatoriosMensais, TheReportControllerPrintsThroughTheRegisteredServices)
{
    // Only the registration is checked; nothing is printed here.
    MonthlyServices::Register();
    EXPECT_TRUE(KVServiceRegistry::IsRegistered(ReportsServices::BalanceteMensalReportImprimir));
    EXPECT_TRUE(KVServiceRegistry::IsRegistered(ReportsServices::FluxoCaixaMensalReportImprimir));
    // The registry is shared by the whole process, so the entries are removed to keep them out of
    // later tests.
    KVServiceRegistry::Unregister(ReportsServices::BalanceteMensalReportImprimir);
    KVServiceRegistry::Unregister(ReportsServices::FluxoCaixaMensalReportImprimir);
}

} // namespace monthly_reports_test
