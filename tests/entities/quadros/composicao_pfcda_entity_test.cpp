/*
 * Checks the totals of one fund part in the current quarter, the test for an entry without
 * amounts, and the copy of a part from the previous quarter. Rows go straight into a template
 * database, and the current operator and quarter are set before the DAL is used. Each test
 * includes rows of another quarter or part that must not be counted or changed.
 */
#include "entities/quadros/composicao_pfcda_entity.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace composicao_pfcda_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

void addRow(
    const TestDatabase &db, int id, const char *trimestre, const char *part, const char *credor, const char *devedor)
{
    // The amounts are placed without quotes, so the text null becomes an SQL null. The first arg
    // puts the id into both %1 places, which makes row 1 Fundo 1; the next call fills %2 to %5
    // together.
    db.exec(
        {u"insert into ComposicaoPFCDA (ComposicaoPFCDAID, ID_Operadora, ID_Trimestre, Identificador, PartFundo, "
         "ProgramaFundo, SaldoCredor, SaldoDevedor) values (%1, '123456', '%2', '12345678000190', '%3', 'Fundo %1', %4, %5)"_s
             .arg(id)
             .arg(QString::fromLatin1(trimestre),
                  QString::fromLatin1(part),
                  QString::fromLatin1(credor),
                  QString::fromLatin1(devedor))});
}

} // namespace

TEST(ComposicaoPFCDA, TotalsAndZeroEntries)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"202401"_s);
    AddQuarter(db, u"123456"_s, u"202304"_s);
    addRow(db, 1, "202401", "FCP", "null", "0");
    addRow(db, 2, "202401", "FCP", "0.01", "0");
    addRow(db, 3, "202401", "FCP", "10.10", "0.02");
    addRow(db, 4, "202304", "FCP", "0", "0");
    SetCurrent(u"123456"_s, u"202401"_s);
    TComposicaoPFCDADAL dal;
    // The null of row 1 adds nothing: 0.01 + 10.10 = 10.11.
    EXPECT_EQ(dal.GetTotalSaldoCredor(u"FCP"_s), TKVCurrency::ParseDecimal(u"10.11"_s));
    EXPECT_EQ(dal.GetTotalSaldoDevedor(u"FCP"_s), TKVCurrency::ParseDecimal(u"0.02"_s));
    EXPECT_TRUE(dal.GetTotalSaldoDevedor(u"FCA"_s).IsZero());
    // A null amount counts as zero here, as 0 does.
    EXPECT_TRUE(dal.LancamentoZerado(1));
    EXPECT_FALSE(dal.LancamentoZerado(2));
    EXPECT_FALSE(dal.LancamentoZerado(3));
    EXPECT_FALSE(dal.LancamentoZerado(4)); // another quarter
}

TEST(ComposicaoPFCDA, CopyPreviousQuarterPart)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"202401"_s);
    AddQuarter(db, u"123456"_s, u"202304"_s);
    addRow(db, 1, "202304", "FCA", "5", "6");
    addRow(db, 2, "202304", "FCA", "7", "8");
    addRow(db, 3, "202304", "FCP", "9", "9");
    addRow(db, 4, "202401", "FCA", "1", "1");
    addRow(db, 5, "202401", "FCP", "2", "2");
    SetCurrent(u"123456"_s, u"202401"_s);
    TComposicaoPFCDADAL dal;
    // Removes row 4, so the FCA rows counted afterwards are the copies alone.
    dal.ExcluirDados(u"FCA"_s);
    dal.CopiarDados(u"FCA"_s);
    EXPECT_EQ(db.count(u"select count(*) from ComposicaoPFCDA where ID_Trimestre = '202401' and PartFundo = 'FCA'"_s),
              2);
    // Program and identifier are carried over, but both amounts start at 0. The new ids continue
    // after the highest one in use, 5.
    EXPECT_EQ(db.count(u"select count(*) from ComposicaoPFCDA where ID_Trimestre = '202401' and PartFundo = 'FCA' "
                       "and SaldoCredor = 0 and SaldoDevedor = 0 and ComposicaoPFCDAID in (6, 7) "
                       "and ProgramaFundo in ('Fundo 1', 'Fundo 2') and Identificador = '12345678000190'"_s),
              2);
    EXPECT_EQ(db.count(u"select count(*) from ComposicaoPFCDA where ID_Trimestre = '202401' and PartFundo = 'FCP'"_s),
              1);
    EXPECT_EQ(db.count(u"select count(*) from ComposicaoPFCDA where ID_Trimestre = '202304'"_s), 3);

    // Nothing of that part in the previous quarter: nothing is added.
    SetCurrent(u"123456"_s, u"202304"_s);
    dal.CopiarDados(u"FCP"_s);
    // Five rows, less the one deleted, plus two copies.
    EXPECT_EQ(db.count(u"select count(*) from ComposicaoPFCDA"_s), 6);
}

} // namespace composicao_pfcda_entity_test
