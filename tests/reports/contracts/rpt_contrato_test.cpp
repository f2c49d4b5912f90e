// The administered-contract report: a group per type with the sums of lives and
// amounts; counterparts missing from the register print with an empty name.
#include "reports/contracts/rpt_contrato.h"
#include "tests/support/test_report_context.h"

namespace rpt_contrato_test {

using namespace diops::test::report;
using namespace Qt::StringLiterals;

namespace {

// Stores contracts of two types and two quarters, then reads the group headings, rows and totals
// of the report in print order. Rows are limited to the current quarter and grouped by type, each
// group closing with its own sums. A counterpart missing from tb_operadora keeps its row here.
class RptContrato : public ReportTest {};

} // namespace

TEST_F(RptContrato, AGroupPerTypeWithItsSums)
{
    SetCurrentQuarter(u"202204"_s);
    db().exec(
        {u"update or insert into operadora (id_operadora, id_trimestre) values ('123456', '202204') matching (id_operadora, id_trimestre)"_s,
         u"update or insert into operadora (id_operadora, id_trimestre) values ('123456', '202203') matching (id_operadora, id_trimestre)"_s,
         u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('654321', '11222333000181', 'OPERADORA UM', 'S')"_s,
         u"insert into Contrato values (1, '123456', '202204', '654321', 'CES', 1000, 1234.56)"_s,
         u"insert into Contrato values (2, '123456', '202204', '999998', 'CES', 5, 10)"_s,
         u"insert into Contrato values (3, '123456', '202204', '654321', 'CNE', 2, 20)"_s,
         u"insert into Contrato values (4, '123456', '202203', '654321', 'CNE', 9, 90)"_s});
    const TRptContrato rpt;
    EXPECT_TRUE(rpt.NomeArquivo().startsWith(u"contrato_administrado_123456_2022T4"_s))
        << rpt.NomeArquivo().toStdString();
    const TKVReportDocument doc = rpt.Documento();
    // The stored type code picks the heading: CES prints as Contratos Estipulados and CNE as
    // Contratos Não Estipulados.
    EXPECT_EQ(Bands(doc, u"part"_s), (QStringList{u"Contratos Estipulados"_s, u"Contratos Não Estipulados"_s}));
    // Counterpart 999998 has no name or CNPJ to show, so those two cells stay empty while its
    // code, lives and amount print.
    EXPECT_EQ(Bands(doc, u"row"_s),
              (QStringList{u"654321 | OPERADORA UM | 11.222.333/0001-81 | 1.000 | 1.234,56"_s,
                           u"999998 |  |  | 5 | 10,00"_s,
                           u"654321 | OPERADORA UM | 11.222.333/0001-81 | 2 | 20,00"_s}));
    const QStringList totais = Bands(doc, u"total"_s);
    ASSERT_EQ(totais.size(), 2);
    // Lives 1000 + 5 = 1.005 and amounts 1234,56 + 10 = 1.244,56, so the unregistered counterpart
    // counts in the sums.
    EXPECT_TRUE(totais[0].contains(u"1.005"_s) && totais[0].contains(u"1.244,56"_s)) << totais[0].toStdString();
    // The second group starts again from zero, and the 90 of quarter 202203 stays out; with it the
    // sum would be 110,00.
    EXPECT_TRUE(totais[1].contains(u"20,00"_s)) << totais[1].toStdString();
}

} // namespace rpt_contrato_test
