// The default-rate report: the answer "Sim" or "Não" from the quarter's row and the
// percentage; without a row the answer stays empty.
#include "reports/default_rate/rpt_inadimplencia_admbn.h"
#include "tests/support/test_report_context.h"

namespace rpt_inadimplencia_admbn_test {

using namespace diops::test::report;

namespace {

// Runs the report first on an empty quarter and then once per case of a small table, each case
// storing one row and comparing both the computed answer and the laid-out pages. The fixture adds
// nothing to ReportTest, whose current operator and quarter the inserted keys must match.
class RptInadimplencia : public ReportTest {};

} // namespace

TEST_F(RptInadimplencia, TheAnswerAndThePercentage)
{
    {
        // Built before the first insert, so it sees no row. QString equality treats null and empty
        // alike, so either would pass.
        TRptInadimplenciaAdmbn vazio;
        EXPECT_EQ(vazio.varMetodologia_propria(), QString());
        EXPECT_EQ(vazio.NomeArquivo(), QStringLiteral("Inadimplencia_admbn_123456_2023T4"));
    }
    const struct {
        int metodologia;
        const char *percentual;
        const char *resposta;
        const char *impresso;
    } casos[] = {{1, "12.5", "Sim", "12,50"}, {0, "0", "Não", "0,00"}};
    for (const auto &c : casos) {
        // Clearing the table first leaves one row per pass; otherwise the second case would still
        // find the row of the first.
        db().exec({QStringLiteral("delete from inadimplencia_admbn"),
                   QStringLiteral("insert into inadimplencia_admbn (id_operadora, id_trimestre, possui_metodologia, "
                                  "percentual_apurado) values ('123456', '202304', %1, %2)")
                       .arg(c.metodologia)
                       .arg(QString::fromLatin1(c.percentual))});
        TRptInadimplenciaAdmbn rpt;
        EXPECT_EQ(rpt.varMetodologia_propria(), QString::fromUtf8(c.resposta));
        const TKVReportPages pages = Pages(rpt.Documento());
        // Searches the laid-out pages as well, so an answer that is computed but never placed on
        // the page fails here.
        EXPECT_NE(FindBox(pages, QString::fromUtf8(c.resposta)), nullptr) << c.resposta;
        EXPECT_NE(FindBox(pages, QString::fromLatin1(c.impresso)), nullptr) << c.impresso;
        EXPECT_NE(FindBox(pages, QStringLiteral("Possui Metodologia Própria Autorizada ?")), nullptr);
        EXPECT_EQ(rpt.Documento().Name, QStringLiteral("INADIMPLENCIA ADMINISTRADORA DE BENEFÍCIOS"));
    }
}

} // namespace rpt_inadimplencia_admbn_test
