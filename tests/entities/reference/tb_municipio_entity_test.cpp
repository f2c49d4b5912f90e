/*
 * Checks lookups in the municipality list that the template database already carries, the listing
 * of codes by state, and the generated checks for required fields.
 */
#include "entities/reference/tb_municipio_entity.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace tb_municipio_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

TEST(TB_Municipio, LookupsByCode)
{
    TestDatabase db{TDatabaseContent::Template};
    TTB_MunicipioDAL dal;
    // Codes have six digits, without a check digit. An unknown code, zero included, gives "?" for
    // both forms of the name instead of an empty text or an exception.
    struct {
        int code;
        bool exists;
        const char16_t *full, *name;
    } cases[] = {
        {355030, true, u"São Paulo-SP", u"São Paulo"},
        {330455, true, u"Rio de Janeiro-RJ", u"Rio de Janeiro"},
        {110001, true, u"Alta Floresta D'Oeste-RO", u"Alta Floresta D'Oeste"},
        {999999, false, u"?", u"?"},
        {0, false, u"?", u"?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(dal.ExistisMunicipio(c.code), c.exists);
        EXPECT_EQ(dal.RetornaMunicipio(c.code), QString::fromUtf16(c.full));
        EXPECT_EQ(dal.GetDescricaoMunicipio(c.code), QString::fromUtf16(c.name));
    }

    TTB_Municipio f;
    ASSERT_TRUE(f.DAL().Find(f.Model(), 355030));
    EXPECT_EQ(f.Model().AsString(u"id_uf"_s), u"SP"_s);
    EXPECT_FALSE(f.DAL().Find(f.Model(), 999999));
}

TEST(TB_Municipio, ListByStateAppendsCodes)
{
    TestDatabase db{TDatabaseContent::Template};
    TTB_MunicipioDAL dal;
    // The list starts with an entry of its own to prove that the codes are appended and nothing is
    // cleared, hence the minus one in the count. The state is accepted in lower case.
    QStringList sl{u"x"_s};
    dal.carregarListaPorUF(sl, u"sp"_s);
    EXPECT_EQ(sl.first(), u"x"_s);
    EXPECT_EQ(sl.size() - 1, db.count(u"select count(*) from tb_municipio where id_uf = 'SP'"_s));
    EXPECT_GT(sl.size(), 600);
    EXPECT_TRUE(sl.contains(u"355030"_s));
    EXPECT_FALSE(sl.contains(u"330455"_s));

    QStringList none;
    dal.carregarListaPorUF(none, u"XX"_s);
    EXPECT_TRUE(none.isEmpty());
}

TEST(TB_Municipio, GeneratedChecksHaveEmptyLabels)
{
    TTB_MunicipioBLL bll;
    TTB_MunicipioModel m;
    // With just the code filled in, two required fields are still missing, and each gives the
    // required text built from an empty label.
    m.SetValue(u"id_municipio"_s, 355030);
    EXPECT_FALSE(bll.IsValid(m, true));
    ASSERT_EQ(bll.GetAlertList().Count(), 2);
    EXPECT_EQ(bll.GetAlertList().At(0).Text, KVEntityChecks::RequiredText(QString()));
    EXPECT_EQ(bll.GetAlertList().At(1).Text, KVEntityChecks::RequiredText(QString()));
}

} // namespace tb_municipio_entity_test
