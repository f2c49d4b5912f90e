// The co-responsibility report: a group per type with its total, registered
// counterparts only.
#include "reports/coresponsibility/rpt_corresponsabilidade.h"
#include "tests/support/test_report_context.h"

namespace rpt_corresponsabilidade_test {

using namespace diops::test::report;
using namespace Qt::StringLiterals;

namespace {

// Stores co-responsibility amounts of two types for registered and unregistered counterparts, then
// reads the groups, rows and totals back from the report's document. Rows that must not appear are
// stored beside the expected ones, so the exact row list tests the selection as well as the
// format.
class RptCorresponsabilidade : public ReportTest {};

} // namespace

TEST_F(RptCorresponsabilidade, AGroupPerTypeWithItsTotal)
{
    SetCurrentQuarter(u"202304"_s);
    // Two rows must stay out of the report: the 99 of operator 999998, which is not in
    // tb_operadora, and the 7 that belongs to quarter 202303.
    db().exec(
        {u"update or insert into operadora (id_operadora, id_trimestre) values ('123456', '202303') matching (id_operadora, id_trimestre)"_s,
         u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('654321', '11222333000181', 'OPERADORA UM', 'S')"_s,
         u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('765432', '77888999000155', 'OPERADORA DOIS', 'S')"_s,
         u"insert into Corresponsabilidade values ('123456', '202304', 'A', '654321', 1234.56)"_s,
         u"insert into Corresponsabilidade values ('123456', '202304', 'A', '765432', -4.56)"_s,
         u"insert into Corresponsabilidade values ('123456', '202304', 'T', '765432', 10)"_s,
         u"insert into Corresponsabilidade values ('123456', '202304', 'T', '999998', 99)"_s,
         u"insert into Corresponsabilidade values ('123456', '202303', 'T', '654321', 7)"_s});
    const TRptCorresponsabilidade rpt;
    EXPECT_EQ(rpt.NomeArquivo().left(20), u"Corresponsabilidade_"_s);
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(Bands(doc, u"part"_s), (QStringList{u"Assumida"_s, u"Transferida"_s}));
    // One list holds the rows of both groups in printing order, with the last digit of the
    // registration set off by a hyphen.
    EXPECT_EQ(Bands(doc, u"row"_s),
              (QStringList{u"65432-1 | OPERADORA UM | 11.222.333/0001-81 | 1.234,56"_s,
                           u"76543-2 | OPERADORA DOIS | 77.888.999/0001-55 | -4,56"_s,
                           u"76543-2 | OPERADORA DOIS | 77.888.999/0001-55 | 10,00"_s}));
    const QStringList totais = Bands(doc, u"total"_s);
    ASSERT_EQ(totais.size(), 2);
    // 1234.56 - 4.56 gives 1.230,00. Had the excluded rows slipped in, the second total would be
    // 109,00 or 17,00, and neither contains "10,00".
    EXPECT_TRUE(totais[0].contains(u"1.230,00"_s)) << totais[0].toStdString();
    EXPECT_TRUE(totais[1].contains(u"10,00"_s)) << totais[1].toStdString();
}

} // namespace rpt_corresponsabilidade_test
