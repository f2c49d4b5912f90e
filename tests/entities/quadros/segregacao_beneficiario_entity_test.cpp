/*
 * Exercises the beneficiary count kept per operator and year: which year a quarter reads and
 * writes, how many days a count leads to, and how repeated rows are reduced to one. Saving and
 * reading take operator and quarter from the current selection, so SetCurrent must come before
 * them.
 */
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace segregacao_beneficiario_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

TEST(Segregacao_Beneficiario, ExerciseAndDays)
{
    EXPECT_EQ(TSegregacao_BeneficiarioDAL::ObterExercicioAnterior(u"202401"_s), u"2023"_s);
    EXPECT_EQ(TSegregacao_BeneficiarioDAL::ObterExercicioAnterior(u"202404"_s), u"2023"_s);
    EXPECT_THROW(TSegregacao_BeneficiarioDAL::ObterExercicioAnterior(u"20A401"_s), EKVError);
    // The day count changes exactly at 100000: 99999 still gives 60 and 100000 gives 30. Zero,
    // which is also what an operator without a row reads, falls on the 60 side.
    EXPECT_EQ(TSegregacao_BeneficiarioDAL::ObterSegregacaoDias(99999), 60);
    EXPECT_EQ(TSegregacao_BeneficiarioDAL::ObterSegregacaoDias(100000), 30);
    EXPECT_EQ(TSegregacao_BeneficiarioDAL::ObterSegregacaoDias(0), 60);
}

TEST(Segregacao_Beneficiario, SaveAndRead)
{
    TestDatabase db{TDatabaseContent::Template};
    TSegregacao_BeneficiarioDAL dal;
    SetCurrent(u"123456"_s, u"202401"_s);
    EXPECT_EQ(dal.ObterQTDBeneficiario(), 0);
    dal.SalvarQtdBeneficiario(1500);
    SetCurrent(u"123456"_s, u"202404"_s);
    dal.SalvarQtdBeneficiario(120000);
    // Quarters 202401 and 202404 both lead to year 2023, so the second save replaces 1500 with
    // 120000 in the same row instead of adding one.
    EXPECT_EQ(db.count(u"select count(*) from Segregacao_Beneficiario"_s), 1);
    EXPECT_EQ(db.count(u"select Qtd_Beneficiario from Segregacao_Beneficiario where Id_Exercicio = '2023'"_s), 120000);
    EXPECT_EQ(dal.ObterQTDBeneficiario(), 120000);
    SetCurrent(u"654321"_s, u"202404"_s);
    EXPECT_EQ(dal.ObterQTDBeneficiario(), 0);
}

// Each group keeps exactly one row: its largest count other than 100000, else 100000.
TEST(Segregacao_Beneficiario, DeletarDuplicadosKeepsOneRowPerGroup)
{
    // The constraint and the index are dropped first because they would refuse the repeated rows
    // this test has to insert.
    TestDatabase db{TDatabaseContent::Template};
    // Databases from before the unique index could hold repeated rows.
    db.exec({u"alter table Segregacao_Beneficiario drop constraint UQ_SEGREGACAO_BENEFICIARIO_IDX0"_s,
             u"drop index SEGREGACAO_BENEFICIARIO_IDX0"_s});
    const struct {
        int id;
        const char *operadora, *exercicio;
        int qtd;
    } rows[] = {{1, "111111", "2023", 100000},
                {2, "111111", "2023", 5000},
                {3, "111111", "2023", 7000},
                {4, "222222", "2023", 100000},
                {5, "222222", "2023", 100000},
                {6, "111111", "2022", 300},
                {7, "111111", "2022", 200},
                {8, "333333", "2023", 42}};
    for (const auto &r : rows)
        db.exec({u"insert into Segregacao_Beneficiario values (%1, '%2', '%3', %4)"_s.arg(r.id)
                     .arg(QString::fromLatin1(r.operadora), QString::fromLatin1(r.exercicio))
                     .arg(r.qtd)});
    TSegregacao_BeneficiarioDAL dal;
    dal.DeletarDuplicados();
    EXPECT_EQ(db.count(u"select count(*) from Segregacao_Beneficiario"_s), 4);
    // Group 111111/2023 holds 100000, 5000 and 7000 and keeps 7000, since 100000 gives way to any
    // other count even when it is larger. Group 222222/2023 holds nothing but 100000, so one of
    // its two rows stays.
    const struct {
        const char *operadora, *exercicio;
        int qtd;
    } kept[] = {{"111111", "2023", 7000}, {"222222", "2023", 100000}, {"111111", "2022", 300}, {"333333", "2023", 42}};
    for (const auto &k : kept) {
        const QString where = u" from Segregacao_Beneficiario where Id_Operadora = '%1' and Id_Exercicio = '%2'"_s.arg(
            QString::fromLatin1(k.operadora), QString::fromLatin1(k.exercicio));
        EXPECT_EQ(db.count(u"select count(*)"_s + where), 1) << k.operadora << k.exercicio;
        EXPECT_EQ(db.count(u"select Qtd_Beneficiario"_s + where), k.qtd) << k.operadora << k.exercicio;
    }
    // Row 8 was alone in its group and must keep its own id.
    EXPECT_EQ(db.count(u"select count(*) from Segregacao_Beneficiario where Segregacao_BeneficiarioID = 8"_s), 1);
    EXPECT_EQ(db.count(u"select count(distinct Segregacao_BeneficiarioID) from Segregacao_Beneficiario"_s), 4);

    // Nothing repeated: nothing changes, and the index can now be made.
    dal.DeletarDuplicados();
    EXPECT_EQ(db.count(u"select count(*) from Segregacao_Beneficiario"_s), 4);
    // Creating the unique index is itself a check: the database would refuse it if any operator
    // and year still had two rows.
    db.exec(
        {u"create unique index IDX_SEGREGACAO_BENEFICIARIO on Segregacao_Beneficiario (ID_OPERADORA, ID_EXERCICIO)"_s});
}

} // namespace segregacao_beneficiario_entity_test
