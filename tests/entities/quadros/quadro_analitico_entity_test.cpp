/*
 * Checks how the three lines of a quarter's QuadroAnalitico are created and how a column total is
 * read back for the current operator and quarter. A single template database serves the whole
 * test, so the lines made by CriarNovo are the ones later updated and totalled.
 */
#include "entities/quadros/quadro_analitico_entity.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace quadro_analitico_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

TEST(QuadroAnalitico, CriarNovoAndGetTotal)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"201701"_s);
    TQuadroAnaliticoDAL dal;
    dal.CriarNovo(u"123456"_s, u"201701"_s);
    const struct {
        int id, codigo;
    } rows[] = {{1, 80}, {2, 81}, {3, -1}};
    for (const auto &r : rows)
        EXPECT_EQ(
            db.count(u"select Codigo from QuadroAnalitico where QuadroAnaliticoID = %1 and VLAdesaoContraprestacao = 0 "
                     "and VLAdesaoEvento = 0 and VLEmpresarialContraprestacao = 0 and VLEmpresarialEvento = 0 "
                     "and VLAdesaoCCedida is null and VLEmpresarialCCedida is null"_s.arg(r.id)),
            r.codigo);
    // A second creation for the same operator and quarter must throw and still leave three lines,
    // so no part of a second set remains.
    EXPECT_THROW(dal.CriarNovo(u"123456"_s, u"201701"_s), EKVError);
    EXPECT_EQ(db.count(u"select count(*) from QuadroAnalitico"_s), 3);

    SetCurrent(u"123456"_s, u"201701"_s);
    EXPECT_TRUE(dal.GetTotal(u"VLADESAOCCEDIDA"_s).IsZero());
    // The same column gets 5 on the line of code -1 and 9 on that of code 80, so a result of 5
    // shows that GetTotal reads the -1 line and does not add the lines up.
    db.exec({u"update QuadroAnalitico set VLAdesaoCCedida = 77.70, VLEmpresarialEvento = 5 where Codigo = -1"_s,
             u"update QuadroAnalitico set VLEmpresarialEvento = 9 where Codigo = 80"_s});
    EXPECT_EQ(dal.GetTotal(u"vladesaoccedida"_s), TKVCurrency::ParseDecimal(u"77.7"_s));
    EXPECT_EQ(dal.GetTotal(u" VLEmpresarialEvento "_s), TKVCurrency::FromInteger(5));
    for (const char *bad : {"Codigo", "1 from rdb$database --", "ID_Operadora"})
        EXPECT_THROW(dal.GetTotal(QString::fromLatin1(bad)), EKVError) << bad;
    SetCurrent(u"123456"_s, u"201702"_s);
    EXPECT_TRUE(dal.GetTotal(u"VLAdesaoCCedida"_s).IsZero());
}

} // namespace quadro_analitico_entity_test
