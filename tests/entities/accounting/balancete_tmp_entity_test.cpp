// The trial-balance work table: generated operations and its own queries.
#include "entities/accounting/balancete_tmp_entity.h"
#include "entities/model/zq_lib.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace balancete_tmp_entity_test {

using namespace diops::test;

// The steps build on each other: the line marked through Find and Update is one of those the later
// delete must remove, so their order matters.
TEST(BalanceteTMP, LinesFindingsAndQueries)
{
    TestDatabase db{TDatabaseContent::Template};
    TBalanceteTMP tmp;
    struct Line {
        const char *operadora, *competencia, *conta, *tipo;
    };
    // The sequence starts at 1 in the new database, so the keys follow this order, 1 to 6. The
    // operator, period and finding type vary so that the delete further down can be seen to
    // respect each of them.
    const Line lines[] = {{"123455", "202401", "1211", "E"},
                          {"123455", "202401", "1212", "A"},
                          {"123455", "202401", "1213", ""},
                          {"999999", "202401", "4111", "E"},
                          {"123455", "202402", "1211", "E"},
                          {"123455", "202401", "1215", ""}};
    for (const Line &l : lines) {
        TBalanceteTMPModel m;
        m.SetValue(QStringLiteral("BalanceteTMPID"), TZQLib::GetSYSSequence(QStringLiteral("BalanceteTMP")));
        m.SetValue(QStringLiteral("OperadoraID"), QString::fromLatin1(l.operadora));
        m.SetValue(QStringLiteral("Competencia"), QString::fromLatin1(l.competencia));
        m.SetValue(QStringLiteral("Conta"), QString::fromLatin1(l.conta));
        m.SetValue(QStringLiteral("SaldoFinal"), 1234.56);
        m.SetValue(QStringLiteral("TipoAlerta"), QString::fromLatin1(l.tipo));
        tmp.DAL().Insert(m);
    }
    db.exec({QStringLiteral("insert into balancetetmp (balancetetmpid, operadoraid, competencia, conta) "
                            "values (100, '123455', '202401', '1214')")}); // TipoAlerta null

    // A finding added through Find and Update reaches one line only; a long text is kept whole.
    TBalanceteTMPModel m;
    // Key 3 is account 1213, stored with an empty type.
    ASSERT_TRUE(tmp.DAL().Find(m, 3));
    m.SetValue(QStringLiteral("TipoAlerta"), QStringLiteral("A"));
    m.SetValue(QStringLiteral("DescricaoErro"), QString(300, QLatin1Char('x')));
    tmp.DAL().Update(m);
    TBalanceteTMPModel back;
    ASSERT_TRUE(tmp.DAL().Find(back, 3));
    EXPECT_EQ(back.AsString(QStringLiteral("DescricaoErro")).size(), 300);
    EXPECT_EQ(back.AsCurrency(QStringLiteral("SaldoFinal")), TKVCurrency::ParseDecimal(QStringLiteral("1234.56")));

    // The lookup goes by account and period without an operator: 4111 belongs to 999999 and exists
    // in 202401 only.
    EXPECT_TRUE(tmp.DAL().ContaExists(QStringLiteral("4111"), QStringLiteral("202401")));
    EXPECT_FALSE(tmp.DAL().ContaExists(QStringLiteral("4111"), QStringLiteral("202402")));
    tmp.DAL().DeleteErrosEAlertas(QStringLiteral("202401"), QStringLiteral("123455"));
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from balancetetmp")), 4);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from balancetetmp where balancetetmpid in (4, 5, 6, 100)")), 4);

    // One character over the limit of 20 is enough for a refusal.
    back.SetValue(QStringLiteral("Conta"), QString(21, QLatin1Char('1')));
    EXPECT_FALSE(tmp.BLL().IsValid(back, false));
    EXPECT_EQ(tmp.BLL().GetAlertList().ToStringMessage(),
              QStringLiteral("O tamanho máximo para o campo \"Conta\" deve ser 20 caracteres.\r\n"));
}

} // namespace balancete_tmp_entity_test
