// Recalculation of final balances and synthetic accounts: the product levels, the
// 12-digit level under 4615, groups 19 and 29, four-digit trial balances, a quarter
// without positive amounts, and a refused account half-way.
#include "framework/system/kv_exception.h"
#include "periods/balance/foltra_ui.h"
#include "periods/balance/recalcula_saldo.h"
#include "tests/support/test_balancete.h"

namespace recalcula_saldo_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// Recalculates a hand-made trial balance and compares the whole result with amounts worked out by
// hand. The fixture stores synthetic accounts at zero or with wrong amounts, so a correct value
// can only come from the calculation. Accounts with detail feed the levels above them, and each
// final balance follows the sign of its group: debits add in groups 1 and 4, credits add in groups
// 2 and 3. The later tests replace or block part of these rows to reach the four-digit form, the
// run with nothing to do and the rollback.
class RecalculaSaldo : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        InsertOperadora(kOp, kTri);
        TKVTransaction tx;
        // The levels to be summed are inserted beforehand; the expected list holds the same 25
        // accounts as this fixture, so the calculation fills rows and adds none.
        for (const char *sintetica : {"1", "11", "19", "2", "29", "3", "4", "4615"})
            inserir(kOp, kTri, QString::fromLatin1(sintetica), "0", "0", "0", "0");
        // The stored 999 is deliberately wrong and must become 100 + 50.25 - 20.10 = 130.15.
        inserir(kOp, kTri, u"111111111"_s, "100", "50.25", "20.10", "999");
        inserir(kOp, kTri, u"191111111"_s, "10", "1", "2", "0");
        // Here the credit adds and the debit subtracts: 200 - 10 + 30 = 220.
        inserir(kOp, kTri, u"211111111"_s, "200", "10", "30", "0");
        inserir(kOp, kTri, u"291111111"_s, "5", "0", "1", "0");
        // A nine-digit account whose 13-digit accounts carry its detail.
        inserir(kOp, kTri, u"311111011"_s, "50", "50", "50", "50");
        inserir(kOp, kTri, u"3111110112"_s, "0", "0", "0", "0");
        inserir(kOp, kTri, u"31111101121"_s, "0", "0", "0", "0");
        // The 7 must not reach the levels above, which sum the 13-digit accounts to 3 and not to
        // 10.
        inserir(kOp, kTri, u"311111011210"_s, "7", "0", "0", "0");
        inserir(kOp, kTri, u"3111110112101"_s, "1", "0.5", "0.25", "0");
        inserir(kOp, kTri, u"3111110112102"_s, "2", "0", "1", "0");
        inserir(kOp, kTri, u"461511111"_s, "0", "0", "0", "0");
        inserir(kOp, kTri, u"4615111111"_s, "0", "0", "0", "0");
        inserir(kOp, kTri, u"46151111111"_s, "0", "0", "0", "0");
        inserir(kOp, kTri, u"461511111111"_s, "0", "0", "0", "0");
        // The one account under 4615 with amounts. Its 100 - 0.01 = 99.99 has to appear at 12, 11,
        // 10 and 9 digits, then in 4615 and in 4.
        inserir(kOp, kTri, u"4615111111111"_s, "0", "100", "0.01", "0");
        // Group 5 keeps its final balance; its synthetic account takes the sums.
        inserir(kOp, kTri, u"51"_s, "1", "1", "1", "1");
        // All movements are zero, so a computed final balance would be 0; the 12.34 must survive
        // and also replace the 1 in account 51.
        inserir(kOp, kTri, u"511111111"_s, "0", "0", "0", "12.34");
        tx.Commit();
    }
    // Builds an expected row from text amounts; the name is the one that the fixture's rows have
    // when inserir is given none.
    Linha linha(const char *conta, const char *sa, const char *d, const char *c, const char *sf) const
    {
        return {QString::fromLatin1(conta), u"CONTA DE TESTE"_s, V(sa), V(d), V(c), V(sf)};
    }
};

} // namespace

TEST_F(RecalculaSaldo, FinalBalancesAndSyntheticSums)
{
    // Empty operator and quarter are accepted and still reach the rows of kOp and kTri.
    ASSERT_TRUE(TRecalculaSaldo().Execute(QString(), QString()));
    EXPECT_EQ(linhas(kOp, kTri),
              (QList<Linha>{
                  linha("1", "100", "50.25", "20.10", "130.15"),
                  linha("11", "100", "50.25", "20.10", "130.15"),
                  linha("111111111", "100", "50.25", "20.10", "130.15"),
                  // 19 sums the accounts under it, which stay out of 1.
                  linha("19", "10", "1", "2", "9"),
                  linha("191111111", "10", "1", "2", "9"),
                  linha("2", "200", "10", "30", "220"),
                  linha("211111111", "200", "10", "30", "220"),
                  linha("29", "5", "0", "1", "6"),
                  linha("291111111", "5", "0", "1", "6"),
                  linha("3", "3", "0.5", "1.25", "3.75"),
                  linha("311111011", "3", "0.5", "1.25", "3.75"),
                  linha("3111110112", "3", "0.5", "1.25", "3.75"),
                  linha("31111101121", "3", "0.5", "1.25", "3.75"),
                  // No 12-digit level in group 3: only its own final balance.
                  linha("311111011210", "7", "0", "0", "7"),
                  linha("3111110112101", "1", "0.5", "0.25", "0.75"),
                  linha("3111110112102", "2", "0", "1", "3"),
                  linha("4", "0", "100", "0.01", "99.99"),
                  linha("4615", "0", "100", "0.01", "99.99"),
                  linha("461511111", "0", "100", "0.01", "99.99"),
                  linha("4615111111", "0", "100", "0.01", "99.99"),
                  linha("46151111111", "0", "100", "0.01", "99.99"),
                  linha("461511111111", "0", "100", "0.01", "99.99"),
                  linha("4615111111111", "0", "100", "0.01", "99.99"),
                  linha("51", "0", "0", "0", "12.34"),
                  linha("511111111", "0", "0", "0", "12.34"),
              }));
}

TEST_F(RecalculaSaldo, FourDigitTrialBalanceSumsItsFourDigitAccounts)
{
    // The fixture's longer accounts are removed first, and the operator is marked as having four
    // digits, which moves the analytic level from nine digits to four.
    db.exec({u"delete from balancete"_s, u"update operadora set digito_balancete = '4'"_s});
    for (const char *conta : {"1", "11", "111"})
        inserir(kOp, kTri, QString::fromLatin1(conta), "0", "0", "0", "0");
    inserir(kOp, kTri, u"1111"_s, "1", "2", "0", "0");
    inserir(kOp, kTri, u"1112"_s, "0.01", "0", "0", "0");
    // Not analytic in a four-digit trial balance.
    inserir(kOp, kTri, u"111311111"_s, "500", "0", "0", "0");
    ASSERT_TRUE(TRecalculaSaldo().Execute(kOp, kTri));
    const QList<Linha> depois = linhas(kOp, kTri);
    // 1.00 + 0.01 opens at 1.01, and the debit of 2 gives 3.01 at all three levels; the 500 stays
    // out.
    for (const char *conta : {"1", "11", "111"})
        EXPECT_EQ(*achar(depois, QString::fromLatin1(conta)), linha(conta, "1.01", "2", "0", "3.01"));
}

TEST_F(RecalculaSaldo, WithoutPositiveAmountsNothingChangesAndSuccessIsStillShown)
{
    db.exec({u"delete from balancete"_s});
    inserir(kOp, kTri, u"1"_s, nullptr, "0", "0", "0");
    // Negative amounts do not count as something to recalculate, so neither this row nor the null
    // above starts the calculation.
    inserir(kOp, kTri, u"111111111"_s, "-5", "0", "-1", "0");
    const QList<Linha> antes = linhas(kOp, kTri);
    EXPECT_FALSE(TRecalculaSaldo().Execute(kOp, kTri));
    // Looks for the null in SQL, which proves that Execute did not turn it into zero.
    EXPECT_EQ(db.count(u"select count(*) from balancete where saldo_anterior is null"_s), 1);
    // A false from Execute means there was nothing to do, not an error, so the user interface call
    // returns true and reports success.
    EXPECT_TRUE(TFOLTRAUI::RecalcularSaldo(kOp, kTri));
    EXPECT_EQ(linhas(kOp, kTri), antes);
    EXPECT_EQ(caixas(), QStringList{u"Concluído: Recálculo concluído com sucesso."_s});
}

TEST_F(RecalculaSaldo, ARefusedSyntheticAccountLeavesTheTrialBalanceAsItWas)
{
    const QList<Linha> antes = linhas(kOp, kTri);
    // Only the writing of the sums touches 51.
    recusarConta(db, u"51"_s);
    try {
        TRecalculaSaldo().Execute(kOp, kTri);
        // Reached when Execute returns normally; without it a run that raised nothing would pass
        // the try block unnoticed.
        ADD_FAILURE() << "the recalculation did not fail";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().contains(u"gravar os saldos da conta 51"_s)) << e.message().toStdString();
    }
    // Comparing whole rows shows that the final balances were rolled back along with the sums;
    // 111111111, for example, must hold 999 again.
    EXPECT_EQ(linhas(kOp, kTri), antes);
    // The same failure through the user interface is caught there: the call returns false and
    // shows one box carrying the database's own text.
    EXPECT_FALSE(TFOLTRAUI::RecalcularSaldo(kOp, kTri));
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History()[0].caption, u"Erro"_s);
    EXPECT_TRUE(ui->History()[0].text.startsWith(u"Erro ao Recalcular Saldo das Contas:\r\n"_s));
    EXPECT_TRUE(ui->History()[0].text.contains(u"conta recusada pelo teste"_s));
    EXPECT_EQ(linhas(kOp, kTri), antes);
}

} // namespace recalcula_saldo_test
