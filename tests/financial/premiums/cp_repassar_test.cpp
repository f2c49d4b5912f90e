/*
 * Checks the grid that shows one operator's quarter with a line per identifier, a column per month
 * and a total line at the end. The fields are created on the memory table first, the table is
 * handed over through Dataset, and then the stored amounts are loaded into it. Edits are made on
 * the table, totalled again and written back to the rows of their month. Totalling and saving
 * leave the cursor where it was.
 */
#include "entities/quadros/cp_repassar_entity.h"
#include "financial/premiums/cp_repassar.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace cp_repassar_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// The table as "descricao|identificador|m1|m2|m3" lines.
QStringList Linhas(TKVMemTable &t)
{
    // Reading the lines runs the cursor to the end, so a test that checks the position has to move
    // back first.
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList campos;
        for (int i = 0; i < t.FieldCount(); ++i) {
            const QVariant v = t.FieldValue(i);
            campos << (KVDataAmount::IsAmount(v) ? KVDataAmount::FromVariant(v).ToDecimalText(2) : v.toString());
        }
        // The first field is left out, so each text starts with the identifier. The total line has
        // none and starts with the separator.
        out << campos.mid(1).join(u'|');
    }
    return out;
}

// Stops on the first match; without one the cursor ends past the last row.
void IrPara(TKVMemTable &t, const QString &identificador)
{
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(u"Identificador"_s).toString() == identificador)
            return;
}

TEST(CPRepassar, MonthsOfTheQuarterLastFirst)
{
    // The first column is the last month: quarter 202401 gives March, February, January. VALORMES1
    // is therefore 202403 and VALORMES3 is 202401.
    const struct {
        const char *trimestre, *m1, *m2, *m3;
    } casos[] = {{"202401", "202403", "202402", "202401"}, {"202304", "202312", "202311", "202310"}};
    for (const auto &c : casos)
        EXPECT_EQ(TCPRepassar(u"123456"_s, QString::fromLatin1(c.trimestre)).Meses(),
                  (QStringList{QString::fromLatin1(c.m1), QString::fromLatin1(c.m2), QString::fromLatin1(c.m3)}));
}

TEST(CPRepassar, LoadsTheOperatorsMonthsAndTotalsThem)
{
    TestDatabase db{TDatabaseContent::Template};
    TCPRepassarDAL().CriarEstrutura(u"123456"_s, u"202401"_s);
    TCPRepassarDAL().CriarEstrutura(u"654321"_s, u"202401"_s);
    db.exec(
        {u"update CPRepassar set Valor = 0.10 where OperadoraID = '123456' and AnoMes = '202403' and Identificador = 'VENCIDOS_30'"_s,
         u"update CPRepassar set Valor = 0.20 where OperadoraID = '123456' and AnoMes = '202403' and Identificador = 'A_VENCER'"_s,
         u"update CPRepassar set Valor = 7 where OperadoraID = '123456' and AnoMes = '202401' and Identificador = 'VENCIDOS_MAIS_90'"_s,
         u"update CPRepassar set Valor = 500 where OperadoraID = '654321'"_s});
    TKVMemTable t;
    TCPRepassar::CriarCampos(t);
    TCPRepassar cp(u"123456"_s, u"202401"_s);
    cp.Dataset = &t;
    cp.CarregarTabela();
    EXPECT_EQ(t.RecNo(), 0);
    const QStringList linhas = Linhas(t);
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[0], u"VENCIDOS_30|0.10||"_s);
    EXPECT_EQ(linhas[3], u"VENCIDOS_MAIS_90|||7.00"_s);
    EXPECT_EQ(linhas[4], u"A_VENCER|0.20||"_s);
    // 0.10 + 0.20 = 0.30. A month without amounts totals 0.00, while its single lines stay empty.
    EXPECT_EQ(linhas[5], u"|0.30|0.00|7.00"_s);

    // An edit, totalled and saved: only that operator's row of that month changes.
    IrPara(t, u"VENCIDOS_30_60"_s);
    const int linha = t.RecNo();
    t.Edit();
    t.SetFieldByName(u"VALORMES2"_s, u"1234.56"_s);
    t.Post();
    cp.TotalizarGrid();
    EXPECT_EQ(t.RecNo(), linha);
    EXPECT_EQ(Linhas(t).last(), u"|0.30|1234.56|7.00"_s);
    // Linhas has just moved the cursor, so it is put back to see whether Salvar keeps it.
    IrPara(t, u"VENCIDOS_30_60"_s);
    cp.Salvar();
    EXPECT_EQ(t.RecNo(), linha);
    EXPECT_EQ(db.scalar(u"select Valor from CPRepassar where OperadoraID = '123456' and AnoMes = '202402' "
                        "and Identificador = 'VENCIDOS_30_60'"_s),
              u"1234.56"_s);
    // Five lines in three months make 15 rows, all still at 500.
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where OperadoraID = '654321' and Valor = 500"_s), 15);
    // Three amounts set at the start plus the edited one: empty cells are saved as null, not as
    // zero.
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where OperadoraID = '123456' and Valor is not null"_s), 4);
    // The total line has no identifier, so none here means it was not stored.
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where Identificador is null"_s), 0);
}

TEST(CPRepassar, AQuarterWithoutRowsShowsEmptyLinesAndStoresNothing)
{
    TestDatabase db{TDatabaseContent::Template};
    TKVMemTable t;
    TCPRepassar::CriarCampos(t);
    TCPRepassar cp(u"123456"_s, u"202304"_s);
    cp.Dataset = &t;
    cp.CarregarTabela();
    const QStringList linhas = Linhas(t);
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[0], u"VENCIDOS_30|||"_s);
    EXPECT_EQ(linhas[5], u"|0.00|0.00|0.00"_s);
    // The label is recognised in lower case and with spaces around it.
    EXPECT_TRUE(TCPRepassar::LinhaTotal(u" total "_s));
    t.First();
    t.Edit();
    t.SetFieldByName(u"VALORMES1"_s, u"5"_s);
    t.Post();
    // Saving adds no rows, so an amount typed in a quarter without structure is stored nowhere.
    cp.Salvar();
    EXPECT_EQ(db.rowCount(u"CPRepassar"_s), 0);
}

TEST(CPRepassar, ARefusedWriteNamesTheRowAndStoresNothing)
{
    TestDatabase db{TDatabaseContent::Template};
    TCPRepassarDAL().CriarEstrutura(u"123456"_s, u"202401"_s);
    // A null amount passes a check constraint, so the empty cells are still accepted and only the
    // 1000 is refused.
    db.exec({u"alter table CPRepassar add constraint CK_CPREPASSAR_TESTE check (Valor < 1000)"_s});
    TKVMemTable t;
    TCPRepassar::CriarCampos(t);
    TCPRepassar cp(u"123456"_s, u"202401"_s);
    cp.Dataset = &t;
    cp.CarregarTabela();
    t.First();
    t.Edit();
    t.SetFieldByName(u"VALORMES1"_s, u"1"_s);
    t.Post();
    IrPara(t, u"A_VENCER"_s);
    t.Edit();
    t.SetFieldByName(u"VALORMES3"_s, u"1000"_s); // refused by the check
    t.Post();
    try {
        cp.Salvar();
        // Without this the test would pass if Salvar raised nothing.
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        // The month in the message is 202401 because the refused amount is in VALORMES3.
        EXPECT_TRUE(e.message().startsWith(u"OperadoraID: 123456     Identificador: A_VENCER     Ano/Mês:202401\n\n"_s))
            << e.message().toStdString();
    }
    // The valid 1 on the first line must be undone together with the refused amount.
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where Valor is not null"_s), 0);
}

} // namespace

} // namespace cp_repassar_test
