// The premium reports: considerations by coverage period with their sums, the
// considerations receivable month by month, the pass-on lines with their total.
#include "entities/quadros/cp_receber_entity.h"
#include "entities/quadros/cp_repassar_entity.h"
#include "financial/premiums/cp_periodo_cobertura.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/premiums/rpt_cp_periodo_cobertura.h"
#include "reports/premiums/rpt_cp_receber.h"
#include "reports/premiums/rpt_cp_repassar.h"
#include "reports/base/rpt_table.h"
#include "tests/support/test_report_context.h"

namespace rpt_cp_premiums_test {

using namespace diops::test::report;
using namespace Qt::StringLiterals;

namespace {

// Exercises three premium reports on lines that the production classes create for a quarter and
// the tests then fill with a few amounts. Two reports are built directly, while the pass-on one
// goes through the report controller and is read back from the captured previews. The quarter is
// set before any report is built, and the same quarter is passed to the code that creates the
// lines.
class RptPremios : public ReportTest {};

TEST_F(RptPremios, CoveragePeriodLinesAndTheirSums)
{
    SetCurrentQuarter(u"201904"_s);
    TCPPeriodoCobertura::CreateTrimestre(u"123456"_s, u"201904"_s);
    // Two lines are filled far apart: '085' is the row of day 1 and '116' the last row, 31 further
    // on. FValorVencer is set in both so that its total has something to add.
    db().exec(
        {u"update CPPeriodoCobertura set MValorVencido = 1234.56, FValorVencer = 0.10 where Identificador = '116'"_s,
         u"update CPPeriodoCobertura set MValorEmitido = 10, FValorVencer = 0.20 where Identificador = '085'"_s});
    const TRptCPPeriodoCobertura rpt;
    EXPECT_EQ(rpt.NomeArquivo(), u"CPPeriodoCobertura_123456_2019T4"_s);
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Page.Orientation, QPageLayout::Landscape);
    EXPECT_EQ(doc.Name, u"CONTRAPRESTAÇÃO PECUNIÁRIAS/PRÊMIOS POR PERÍODO DE COBERTURA"_s);
    const QStringList rows = Bands(doc, u"row"_s);
    // The 33 rows are one for periods yet to begin, 31 for the days of a month and one for earlier
    // months.
    ASSERT_EQ(rows.size(), 33);
    EXPECT_EQ(rows[0], u"À iniciar | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00"_s);
    EXPECT_EQ(rows[1], u"Iniciado no dia 1 (*) | 10,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,20"_s);
    EXPECT_EQ(rows[32],
              u"Iniciado em meses anteriores (**) | 0,00 | 0,00 | 1.234,56 | 0,00 | 0,00 | 0,00 | 0,00 | 0,10"_s);
    const QStringList totals = Bands(doc, u"total"_s);
    ASSERT_FALSE(totals.isEmpty());
    // The last column adds both lines, 0.10 + 0.20 = 0.30. The other filled columns have a single
    // amount each, so their totals repeat it.
    EXPECT_EQ(totals.last(), u"Total | 10,00 | 0,00 | 1.234,56 | 0,00 | 0,00 | 0,00 | 0,00 | 0,30"_s);
    const QStringList captions = Bands(doc, u"captions"_s);
    EXPECT_TRUE(captions.join(u'\n').contains(u"Mensalidades - Planos Individuais/Familiares (Pessoa Física)"_s));
    EXPECT_TRUE(captions.join(u'\n').contains(u"Faturas - Planos Coletivos (Pessoa Jurídica)"_s));
}

TEST_F(RptPremios, ReceivablesMonthByMonthWithTheSeparatorAndTheProRataAnswer)
{
    SetCurrentQuarter(u"201604"_s);
    TCPReceberDAL().CriarEstrutura(u"123456"_s, u"201604"_s);
    // Stores the answer "S", which the last footer line prints as "(Sim)".
    TCPReceberDAL().SalvarReceitaProRata(u"S"_s, u"123456"_s, u"201604"_s);
    db().exec({u"update CPReceberLancamento set ContraprestacaoIndividual = 1500.25 where AnoMes = '201612' "
               "and Identificador = 'VENCIDOS_30'"_s});
    const TRptCPReceber rpt;
    EXPECT_EQ(rpt.NomeArquivo(), u"Movimentação_Contraprestações_Receber_123456_2016T4"_s);
    const std::vector<TRptCPReceber::TLinha> &linhas = rpt.tbTemp();
    ASSERT_EQ(linhas.size(), 3u * 29u); // 28 lines and the separator in each month
    // Months run backwards, from the last of the quarter to the first: 201612 comes first, as
    // 2016/Dez.
    EXPECT_EQ(linhas.front().AnoMes, u"2016/Dez"_s);
    EXPECT_EQ(linhas.back().AnoMes, u"2016/Out"_s);
    // Wherever the last line of a month's block stands, the next entry must be the separator and
    // belong to the same month. The bound is asserted before i + 1 is read.
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].Identificador == u"NOVAS_CP_RECEBER_MES_4"_s) {
            ASSERT_LT(i + 1, linhas.size());
            EXPECT_EQ(linhas[i + 1].Identificador, u"LINE_BREAK"_s);
            EXPECT_EQ(linhas[i + 1].AnoMes, linhas[i].AnoMes);
        }

    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Page.Orientation, QPageLayout::Landscape);
    ASSERT_EQ(doc.Parts.size(), 3u);
    EXPECT_EQ(doc.Parts[0].Caption, u"2016/Dez"_s);
    EXPECT_EQ(doc.Parts[2].Caption, u"2016/Out"_s);
    // std::get throws if the first item of the part is not a table, which also fails the test.
    const auto &tabela = std::get<TKVReportTable>(doc.Parts[0].Items.at(0));
    EXPECT_EQ(tabela.Rows.at(0).Shade, RptTable::CorTotal()); // SI_MES
    // An invalid colour means that the row has no shade of its own.
    EXPECT_FALSE(tabela.Rows.at(1).Shade.isValid());
    const QStringList rows = Bands(doc, u"row"_s);
    // The label is repeated in each month's part, and only December's line was given an amount, so
    // the row is searched with its value and not by position.
    EXPECT_TRUE(rows.contains(u"Vencidos até 30 dias | 1.500,25 | 0,00 | 0,00 | 0,00"_s))
        << rows.join(u'\n').toStdString();
    ASSERT_FALSE(doc.Footer.Lines.empty());
    EXPECT_EQ(doc.Footer.Lines.back().Left,
              u"A Operadora reconhece a receita pró-rata dia em relação ao período mensal de competência? (Sim)"_s);
}

TEST_F(RptPremios, PassOnLinesUnderTheirMonthsWithTheTotalInBold)
{
    SetCurrentQuarter(u"202304"_s);
    TCPRepassarDAL().CriarEstrutura(u"123456"_s, u"202304"_s);
    db().exec({u"update CPRepassar set Valor = 2.50 where AnoMes = '202312' and Identificador = 'VENCIDOS_30'"_s,
               u"update CPRepassar set Valor = 1000 where AnoMes = '202310' and Identificador = 'A_VENCER'"_s});
    // Goes through the controller by report name, so the link from the name to the report is
    // tested too. The document is then taken from the single captured preview.
    TReportController::Execute(TReportName::rptnCPRepassar);
    ASSERT_EQ(previews().size(), 1u);
    const TKVReportDocument &doc = previews()[0].Document;
    EXPECT_EQ(previews()[0].FileName, u"Contraprestação Repassar_123456_2023T4"_s);
    // One column per month of the quarter, the latest first.
    EXPECT_EQ(Bands(doc, u"captions"_s), QStringList{u"Descrição | 2023/12 | 2023/11 | 2023/10"_s});
    const QStringList rows = Bands(doc, u"row"_s);
    ASSERT_EQ(rows.size(), 6);
    // A month without an amount stays blank in a line but prints 0,00 in the total, as November
    // does below.
    EXPECT_TRUE(rows[0].endsWith(u" | 2,50 |  | "_s)) << rows[0].toStdString();
    // Each month is added by itself: 2.50 in December from one line and 1000 in October from
    // another.
    EXPECT_EQ(rows[5], u"TOTAL | 2,50 | 0,00 | 1.000,00"_s);
    EXPECT_TRUE(FindBox(Pages(doc), u"TOTAL"_s)->Bold);
}

} // namespace

} // namespace rpt_cp_premiums_test
