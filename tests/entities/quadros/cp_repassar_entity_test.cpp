/*
 * Exercises a payables table that has no header: each row carries its operator, month and
 * identifier, and a quarter is fifteen such rows. Creating a quarter replaces the rows of its
 * three months, so the tests fill values, create or rebuild again and count what is left. The
 * value and total lookups receive only a month and use the operator chosen by SetCurrent.
 * Rebuilding, unlike creating, carries stored values over.
 */
#include "entities/quadros/cp_repassar_entity.h"
#include "framework/data/kv_data.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace cp_repassar_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

TEST(CPRepassar, CriarEstruturaReplacesTheQuarter)
{
    TestDatabase db{TDatabaseContent::Template};
    TCPRepassarDAL dal;
    dal.CriarEstrutura(u"123456"_s, u"201603"_s);
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar"_s), 15);
    // Quarter 201603 covers July to September. Five identifiers for each of three months give 15
    // rows, numbered from the latest month back: September 1 to 5, August 6 to 10, July 11 to 15.
    const struct {
        const char *mes;
        int first, last;
    } months[] = {{"201609", 1, 5}, {"201608", 6, 10}, {"201607", 11, 15}};
    for (const auto &m : months) {
        const QString where = u" from CPRepassar where AnoMes = '%1'"_s.arg(QString::fromLatin1(m.mes));
        EXPECT_EQ(db.count(u"select min(CPRepassarID)"_s + where), m.first) << m.mes;
        EXPECT_EQ(db.count(u"select max(CPRepassarID)"_s + where), m.last) << m.mes;
    }
    // New rows hold null and not 0, so a value never typed can be told from a zero.
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where Valor is null and Identificador in "
                       "('VENCIDOS_30','VENCIDOS_30_60','VENCIDOS_60_90','VENCIDOS_MAIS_90','A_VENCER')"_s),
              15);

    dal.CriarEstrutura(u"654321"_s, u"201603"_s);
    // The June row lies just outside the quarter and must survive. Its id of 100 is also the
    // highest in the table, so the next rows created start at 101.
    db.exec({u"insert into CPRepassar (CPRepassarID, OperadoraID, AnoMes, Identificador, Valor) values "
             "(100, '123456', '201606', 'A_VENCER', 5)"_s,
             u"update CPRepassar set Valor = 8 where OperadoraID = '123456' and AnoMes = '201609'"_s});
    dal.CriarEstrutura(u"123456"_s, u"201603"_s);
    EXPECT_EQ(
        db.count(
            u"select count(*) from CPRepassar where OperadoraID = '123456' and AnoMes between '201607' and '201609'"_s),
        15);
    EXPECT_EQ(
        db.count(u"select min(CPRepassarID) from CPRepassar where OperadoraID = '123456' and AnoMes <> '201606'"_s),
        101);
    // Only the June row still has a value: the 8s typed in September went away with the replaced
    // rows.
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where Valor is not null"_s), 1);
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where OperadoraID = '654321'"_s), 15);

    SetCurrent(u"123456"_s, u"201603"_s);
    // The updates name no operator, so the rows of 654321 change as well. A total of 3.15 (1.10 +
    // 2.05) and not 6.30 shows that only the current operator is summed, and that the null values
    // in the month do no harm.
    db.exec({u"update CPRepassar set Valor = 1.10 where AnoMes = '201608' and Identificador = 'VENCIDOS_30'"_s,
             u"update CPRepassar set Valor = 2.05 where AnoMes = '201608' and Identificador = 'A_VENCER'"_s});
    EXPECT_EQ(dal.GetTotal(u"201608"_s), TKVCurrency::ParseDecimal(u"3.15"_s));
    EXPECT_TRUE(dal.GetTotal(u"201607"_s).IsZero()); // only empty values
    EXPECT_TRUE(dal.GetTotal(u"201601"_s).IsZero()); // no row
    EXPECT_EQ(dal.GetValor(u"201608"_s, u"A_VENCER"_s), TKVCurrency::ParseDecimal(u"2.05"_s));
    EXPECT_TRUE(dal.GetValor(u"201601"_s, u"A_VENCER"_s).IsZero());
}

TEST(CPRepassar, DeletarTrimestreAndRebuild)
{
    TestDatabase db{TDatabaseContent::Template};
    TCPRepassarDAL dal;
    dal.CriarEstrutura(u"123456"_s, u"201604"_s);
    dal.CriarEstrutura(u"123456"_s, u"201701"_s);
    // Quarter 201604 means October to December of 2016. The 15 rows left are those of January to
    // March 2017, so the neighbouring quarter is untouched.
    dal.DeletarTrimestre(u"123456"_s, u"201604"_s);
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar"_s), 15);
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where AnoMes in ('201701','201702','201703')"_s), 15);

    // Stored quarters 201504 and 201601: the rebuild leaves the 15 rows of 201601 and
    // carries their values over.
    db.exec({u"delete from CPRepassar"_s});
    AddQuarter(db, u"123456"_s, u"201504"_s);
    AddQuarter(db, u"123456"_s, u"201601"_s);
    dal.CriarEstrutura(u"123456"_s, u"201601"_s);
    // The value in February must come through the rebuild, while the December row belongs to
    // quarter 201504 and must be gone afterwards.
    db.exec({u"update CPRepassar set Valor = 42.42 where AnoMes = '201602' and Identificador = 'VENCIDOS_60_90'"_s,
             u"insert into CPRepassar (CPRepassarID, OperadoraID, AnoMes, Identificador, Valor) values "
             "(500, '123456', '201512', 'A_VENCER', 1)"_s});
    dal.RecriarEstruturaTodosTrimestres();
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar"_s), 15);
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where AnoMes between '201601' and '201603'"_s), 15);
    SetCurrent(u"123456"_s, u"201601"_s);
    EXPECT_EQ(dal.GetValor(u"201602"_s, u"VENCIDOS_60_90"_s), TKVCurrency::ParseDecimal(u"42.42"_s));
    // The month's total equals the one carried value, so its other four rows gained nothing.
    EXPECT_EQ(dal.GetTotal(u"201602"_s), TKVCurrency::ParseDecimal(u"42.42"_s));
}

} // namespace cp_repassar_entity_test
