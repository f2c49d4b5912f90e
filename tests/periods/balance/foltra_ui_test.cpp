// Restoring the deleted accounts of the current quarter: the default trial balance
// again, with or without the amounts the accounts had, all or nothing.
#include "periods/balance/foltra_ui.h"
#include "tests/support/test_balancete.h"

namespace foltra_ui_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// Runs RestaurarContasExcluidas against the test database and compares the trial balance rows it
// leaves behind. The fixture loads a chart of accounts, gives the earlier quarter two final
// balances to carry forward, and fills kTri with one account of the chart and one that the chart
// lacks. The tests then vary the keep-amounts argument, and the message boxes recorded by the test
// interface show what the user was told.
class RestaurarContas : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        carregarPlano(u"RN472"_s, fixture(u"plano_contas_sintetico_nove_grupos.csv"_s));
        InsertOperadora(kOp, u"202401"_s);
        // The four amounts are opening balance, debit, credit and final balance, so 20 and 55 are
        // what the next quarter can open with.
        inserir(kOp, u"202401"_s, u"211111111"_s, "0", "0", "0", "20");
        inserir(kOp, u"202401"_s, u"111111111"_s, "0", "0", "0", "55");
        InsertOperadora(kOp, kTri);
        // Most chart accounts were deleted; one account is not in the chart.
        inserir(kOp, kTri, u"111111111"_s, "100", "10", "0", "0", u"CONTA DE TESTE 111111111"_s);
        inserir(kOp, kTri, u"188888888"_s, "1", "0", "0", "0", u"CONTA IMPORTADA"_s);
    }
};

} // namespace

TEST_F(RestaurarContas, KeepingAmountsRestoresTheChartAndRecalculates)
{
    ASSERT_TRUE(TFOLTRAUI::RestaurarContasExcluidas(true));
    const QList<Linha> depois = linhas(kOp, kTri);
    // The default trial balance has 45 accounts; 188888888 is the 46th, written back because it
    // had an amount.
    EXPECT_EQ(depois.size(), 46);
    EXPECT_EQ(*achar(depois, u"188888888"_s),
              (Linha{u"188888888"_s, u"CONTA IMPORTADA"_s, V("1"), V("0"), V("0"), V("1")}));
    // The kept amounts win over the 55 carried forward. The final balance was stored as 0 and is
    // recalculated as 100 + 10 - 0 = 110.
    EXPECT_EQ(*achar(depois, u"111111111"_s),
              (Linha{u"111111111"_s, u"CONTA DE TESTE 111111111"_s, V("100"), V("10"), V("0"), V("110")}));
    // The account outside the chart is summed as well: 100 + 1 opens account 1 with 101, and the
    // debit of 10 takes it to 111.
    EXPECT_EQ(*achar(depois, u"1"_s), (Linha{u"1"_s, u"CONTA DE TESTE 1"_s, V("101"), V("10"), V("0"), V("111")}));
    EXPECT_EQ(*achar(depois, u"11111"_s),
              (Linha{u"11111"_s, u"CONTA DE TESTE 11111"_s, V("100"), V("10"), V("0"), V("110")}));
    // Carried from the previous quarter, then summed.
    EXPECT_EQ(*achar(depois, u"21"_s), (Linha{u"21"_s, u"CONTA DE TESTE 21"_s, V("20"), V("0"), V("0"), V("20")}));
    EXPECT_EQ(caixas(), QStringList{u"Concluído: Recálculo concluído com sucesso."_s});
}

TEST_F(RestaurarContas, WithoutAmountsOnlyTheDefaultTrialBalanceStays)
{
    ASSERT_TRUE(TFOLTRAUI::RestaurarContasExcluidas(false));
    const QList<Linha> depois = linhas(kOp, kTri);
    EXPECT_EQ(depois.size(), 45);
    EXPECT_EQ(achar(depois, u"188888888"_s), nullptr);
    // The old 100 and 10 are gone; the account opens with the earlier quarter's final balance of
    // 55.
    EXPECT_EQ(*achar(depois, u"111111111"_s),
              (Linha{u"111111111"_s, u"CONTA DE TESTE 111111111"_s, V("55"), V("0"), V("0"), V("55")}));
    EXPECT_TRUE(caixas().isEmpty());
}

TEST_F(RestaurarContas, AnAccountRefusedOnWritingBackLeavesTheTrialBalanceAsItWas)
{
    const QList<Linha> antes = linhas(kOp, kTri);
    // The default trial balance is built; writing back the account outside the chart fails.
    recusarConta(db, u"188888888"_s, u"INSERT"_s);
    EXPECT_FALSE(TFOLTRAUI::RestaurarContasExcluidas(true));
    EXPECT_EQ(linhas(kOp, kTri), antes);
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History()[0].caption, u"Erro"_s);
    EXPECT_TRUE(ui->History()[0].text.contains(u"incluir a conta 188888888 no balancete"_s))
        << ui->History()[0].text.toStdString();
}

TEST_F(RestaurarContas, KeepingAmountsOfATrialBalanceWithoutAmountsStillRestores)
{
    // Without a where clause this clears the earlier quarter too, so nothing is carried forward.
    // An account outside the chart is not written back when it has no amounts, hence 45 rows and
    // not 46.
    db.exec({u"update balancete set saldo_anterior = 0, debito = 0, credito = 0, saldo_final = 0"_s});
    ASSERT_TRUE(TFOLTRAUI::RestaurarContasExcluidas(true)) << ui->LastText().toStdString();
    EXPECT_EQ(linhas(kOp, kTri).size(), 45);
}

} // namespace foltra_ui_test
