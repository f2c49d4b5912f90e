// The stipulated-contract report: registered counterparts only, with the total.
#include "reports/contracts/rpt_contrato_estipulado.h"
#include "tests/support/test_report_context.h"

namespace rpt_contrato_estipulado_test {

using namespace diops::test::report;
using namespace Qt::StringLiterals;

namespace {

// Stores three contracts of which one qualifies, then checks that the row and the total of the
// report both leave out the other two. A contract prints when it belongs to the current quarter
// and its counterpart is in tb_operadora.
class RptContratoEstipulado : public ReportTest {};

} // namespace

TEST_F(RptContratoEstipulado, OneLinePerRegisteredCounterpartAndTheTotal)
{
    SetCurrentQuarter(u"201904"_s);
    // Contract 2 names a counterpart absent from tb_operadora, and contract 3 belongs to the
    // quarter before. The operadora rows are written with "update or insert", so it doesn't matter
    // whether the quarter is already there.
    db().exec(
        {u"update or insert into operadora (id_operadora, id_trimestre) values ('123456', '201904') matching (id_operadora, id_trimestre)"_s,
         u"update or insert into operadora (id_operadora, id_trimestre) values ('123456', '201903') matching (id_operadora, id_trimestre)"_s,
         u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('654321', '11222333000181', 'OPERADORA UM', 'S')"_s,
         u"insert into Contrato_Estipulado values (1, '123456', '201904', '654321', 1234.56)"_s,
         u"insert into Contrato_Estipulado values (2, '123456', '201904', '999998', 99)"_s,
         u"insert into Contrato_Estipulado values (3, '123456', '201903', '654321', 7)"_s});
    const TRptContratoEstipulado rpt;
    EXPECT_TRUE(rpt.NomeArquivo().startsWith(u"Contr_Estipulado_123456_2019T4"_s)) << rpt.NomeArquivo().toStdString();
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(Bands(doc, u"captions"_s), QStringList{u"Operadora | Nome | CNPJ | Valor Faturamento"_s});
    EXPECT_EQ(Bands(doc, u"row"_s), QStringList{u"65432-1 | OPERADORA UM | 11.222.333/0001-81 | 1.234,56"_s});
    const QStringList totais = Bands(doc, u"total"_s);
    // The total must equal the single printed row. Counting contract 2 would give 1.333,56, and
    // counting contract 3 would give 1.241,56.
    ASSERT_EQ(totais.size(), 1);
    EXPECT_TRUE(totais[0].startsWith(u"Total"_s)) << totais[0].toStdString();
    EXPECT_TRUE(totais[0].contains(u"1.234,56"_s)) << totais[0].toStdString();
}

} // namespace rpt_contrato_estipulado_test
