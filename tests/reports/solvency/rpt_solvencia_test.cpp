// The solvency reports of the operator and of the insurer.
#include "reports/solvency/rpt_solvencia.h"
#include "reports/solvency/rpt_solvencia_seguradora.h"
#include "tests/support/test_report_context.h"

namespace rpt_solvencia_test {

using namespace diops::test;
using namespace diops::test::report;

namespace {

// The fixture stores one equity adjustment and two holdings for quarter 200904 under both report
// kinds. Each test then builds one report's document and compares its text, band by band, with the
// exact strings expected. The two reports get the same data, so the one difference the tests pin
// down is how a company without a name is printed.
class RptSolvenciaTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        SetCurrentQuarter(QStringLiteral("200904"));
        // A controlled company without a name.
        db().exec(
            {QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('123456', "
                            "'200904', '12345678000195', null)")});
        // The doubled quote is SQL's escape for one apostrophe, so the stored name is the Filha
        // D'Água that the expected rows show.
        db().exec(
            {QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('123456', "
                            "'200904', '11222333000181', 'Filha D''Água')")});
        // Each kind gets its own copy of the three rows. A report that also read the other kind's
        // rows would no longer match the expected list.
        for (const char *tipo : {"Operadora", "Seguradora"})
            db().exec(
                {QStringLiteral("insert into solvencia_patrimonio values ('123456', '200904', '%1', 'AEE_OPER', "
                                "'01', 'Ajustes', -1000)")
                     .arg(QString::fromLatin1(tipo)),
                 QStringLiteral("insert into solvencia_participacao values ('123456', '200904', '11222333000181', "
                                "'%1', 1234.5)")
                     .arg(QString::fromLatin1(tipo)),
                 QStringLiteral("insert into solvencia_participacao values ('123456', '200904', '12345678000195', "
                                "'%1', 10)")
                     .arg(QString::fromLatin1(tipo))});
    }
};

TEST_F(RptSolvenciaTest, OperatorReportLeavesAMissingNameEmpty)
{
    TRptSolvencia rpt;
    // The quarter 200904 is written as year, T and quarter number without its zero: 2009T4.
    EXPECT_EQ(rpt.NomeArquivo(), QStringLiteral("Solvencia_123456_2009T4"));
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Name, QStringLiteral("SOLVÊNCIA"));
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")),
              (QStringList{QStringLiteral("Descrição | Total"), QStringLiteral("CNPJ | Nome | Valor")}));
    // Values use a point for thousands and a comma for decimals, so -1000 gives -1.000,00. The
    // null name still keeps its column, as the empty text between two separators.
    EXPECT_EQ(Bands(doc, QStringLiteral("row")),
              (QStringList{QStringLiteral("Ajustes | -1.000,00"),
                           QStringLiteral("11.222.333/0001-81 | Filha D'Água | 1.234,50"),
                           QStringLiteral("12.345.678/0001-95 |  | 10,00")}));
}

TEST_F(RptSolvenciaTest, InsurerReportMarksAMissingNameWithAQuestionMark)
{
    TRptSolvenciaSeguradora rpt;
    EXPECT_EQ(rpt.NomeArquivo(), QStringLiteral("Solvencia_123456_2009T4"));
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(doc.Name, QStringLiteral("SOLVÊNCIA"));
    EXPECT_EQ(Bands(doc, QStringLiteral("row")),
              (QStringList{QStringLiteral("Ajustes | -1.000,00"),
                           QStringLiteral("11.222.333/0001-81 | Filha D'Água | 1.234,50"),
                           QStringLiteral("12.345.678/0001-95 | ? | 10,00")}));
}

} // namespace

} // namespace rpt_solvencia_test
