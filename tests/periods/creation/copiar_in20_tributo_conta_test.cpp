// The IN 20 tax rows of the previous quarter as the opening position of the current one.
#include "periods/creation/copiar_in20_tributo_conta.h"

#include "tests/support/test_balancete.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace copiar_in20_tributo_conta_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Copies the tax accounts and their instalments from one quarter to the next and reads the result
// back with SQL. The helpers write source rows with distinct amounts in each column, so a value in
// the target shows which column it came from. One run opens the new quarter, one replaces rows
// that were already there, and two fail: one for want of a source, one while writing.
class CopiaIN20 : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        InsertOperadora(kOp, u"202304"_s);
        InsertOperadora(kOp, u"202401"_s);
        SetCurrent(kOp, u"202401"_s);
    }
    void Conta(const QString &trimestre, const QString &conta, const QString &saldoFinal) const
    {
        // The 5, 6 and 7 are there to be left behind: the copy takes only the final balance, so
        // none of them may turn up in the target.
        db.exec(
            {u"insert into tributo_conta (id_operadora, id_trimestre, id_conta, dtcompetencia, valorinicialtrim, "
             "valorpagotrim, valoratualmone, valorsaldofinaltrim) values ('%1', '%2', '%3', '2023-12-31', 5, 6, 7, %4)"_s
                 .arg(kOp, trimestre, conta, saldoFinal)});
    }
    void Parcelamento(const QString &trimestre, const QString &conta, int devidas, int pagas) const
    {
        // The quarter's balance of 250 differs from the final balance of 240.5, which reveals
        // which of the two is carried over. The counts of instalments due and paid vary by test.
        db.exec(
            {u"insert into tributo_saldo (id_operadora, id_trimestre, id_conta, sequencia, tipoimposto, nomeimposto, "
             "datacompetencia, dataadesaorefis, qtdeparcelas, valortotalfinanciado, valortotalpago, valorsaldotrim, "
             "qtdeparcelasdevidas, valorpagotrim, qtdeparcelaspagas, valoratualmone, valorsaldofinaltrim) values "
             "('%1', '%2', '%3', 1, 'IR', 'IMPOSTO DE RENDA', '2020-05-01', '2020-06-01', 60, 600, 300, 250, %4, 30, %5, 2, 240.5)"_s
                 .arg(kOp, trimestre, conta, QString::number(devidas), QString::number(pagas))});
    }
};

} // namespace

TEST_F(CopiaIN20, ASourceWithoutRowsIsRefusedWithItsQuarter)
{
    try {
        // The fixture creates no rows for 201604, so the copy must raise an error that names the
        // source quarter, written as year/quarter, and not the target.
        TCopiarIn20TributoConta().Copiar(u"201701"_s, u"201604"_s);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"O Trimestre Anterior 2016/04 não está cadastrado."_s);
    }
}

TEST_F(CopiaIN20, FinalBalancesOpenTheTargetAndThePaidParcelsAreNoLongerDue)
{
    Conta(u"202304"_s, u"21881"_s, u"1234.56"_s);
    Parcelamento(u"202304"_s, u"21881"_s, 10, 3);
    EXPECT_TRUE(TCopiarIn20TributoConta().Copiar(u"202401"_s, u"202304"_s));
    // The competence date becomes the last day of the target quarter instead of the stored
    // 2023-12-31, and 1234.56 is both opening and final balance because nothing has been paid yet.
    // A null in any column would make the whole joined text null and fail the comparison.
    EXPECT_EQ(
        db.texts(
            u"select id_conta || ' ' || dtcompetencia || ' ' || valorinicialtrim || ' ' || valorpagotrim || ' ' || "
            "valoratualmone || ' ' || valorsaldofinaltrim from tributo_conta where id_trimestre = '202401'"_s),
        QStringList{u"21881 2024-03-31 1234.56 0.00 0.00 1234.56"_s});
    // Of 10 instalments due 3 were paid, so 7 remain and the paid count restarts at 0. The plan's
    // dates and its 60 instalments are kept, the amounts financed and paid return to zero, and
    // both balances take the 240.50.
    EXPECT_EQ(
        db.texts(
            u"select id_conta || ' ' || sequencia || ' ' || tipoimposto || ' ' || nomeimposto || ' ' || "
            "datacompetencia || ' ' || dataadesaorefis || ' ' || qtdeparcelas || ' ' || valortotalfinanciado || ' ' || "
            "valortotalpago || ' ' || valorsaldotrim || ' ' || qtdeparcelasdevidas || ' ' || valorpagotrim || ' ' || "
            "qtdeparcelaspagas || ' ' || valoratualmone || ' ' || valorsaldofinaltrim "
            "from tributo_saldo where id_trimestre = '202401'"_s),
        QStringList{u"21881 1 IR IMPOSTO DE RENDA 2020-05-01 2020-06-01 60 0.00 0.00 240.50 7 0.00 0 0.00 240.50"_s});
    // The source stays as it was.
    EXPECT_EQ(
        db.texts(
            u"select qtdeparcelasdevidas || '/' || qtdeparcelaspagas from tributo_saldo where id_trimestre = '202304'"_s),
        QStringList{u"10/3"_s});
}

TEST_F(CopiaIN20, TheTargetsEarlierRowsAreReplaced)
{
    Conta(u"202304"_s, u"21881"_s, u"10"_s);
    Conta(u"202401"_s, u"21882"_s, u"99"_s);
    // The source has no instalments, so this row has nothing to overwrite it and disappears only
    // if the target is cleared first.
    Parcelamento(u"202401"_s, u"21882"_s, 5, 1);
    TCopiarIn20TributoConta().Copiar(u"202401"_s, u"202304"_s);
    EXPECT_EQ(db.texts(u"select id_conta from tributo_conta where id_trimestre = '202401'"_s), QStringList{u"21881"_s});
    EXPECT_EQ(db.texts(u"select id_conta from tributo_saldo where id_trimestre = '202401'"_s), QStringList{});
}

TEST_F(CopiaIN20, AFailureWhileWritingLeavesTheTargetAsItWas)
{
    Conta(u"202304"_s, u"21881"_s, u"10"_s);
    // Without an instalment in the source nothing would be inserted into tributo_saldo, and the
    // trigger below would not fire.
    Parcelamento(u"202304"_s, u"21881"_s, 10, 3);
    Conta(u"202401"_s, u"21882"_s, u"99"_s);
    db.exec({u"CREATE EXCEPTION E_TESTE_IN20 'saldo recusado pelo teste'"_s,
             u"CREATE TRIGGER TESTE_IN20 FOR TRIBUTO_SALDO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
             "EXCEPTION E_TESTE_IN20; END"_s});
    try {
        TCopiarIn20TributoConta().Copiar(u"202401"_s, u"202304"_s);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Erro ao Salvar os dados\r\n\r\n"_s)) << e.message().toStdString();
    }
    // The old account with its 99.00 is back and 21881 is absent, so clearing and writing belong
    // to one transaction.
    EXPECT_EQ(
        db.texts(u"select id_conta || ' ' || valorsaldofinaltrim from tributo_conta where id_trimestre = '202401'"_s),
        QStringList{u"21882 99.00"_s});
}

} // namespace copiar_in20_tributo_conta_test
