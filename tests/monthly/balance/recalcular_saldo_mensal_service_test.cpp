/*
 * Exercises the recalculation of a month's balances and the store queries around it. Values are
 * written straight to single accounts, the service rolls the analytic ones up into their parents,
 * and the stored rows are read back. A period with nothing but zeros is skipped before anything is
 * written or any observer is told.
 */
#include "monthly/balance/balancete_mensal_dao.h"
#include "monthly/balance/balancete_mensal_service.h"
#include "monthly/balance/recalcular_saldo_mensal_service.h"
#include "tests/support/test_mensal.h"

namespace recalcular_saldo_mensal_service_test {

using namespace diops::test;
using namespace diops::test::mensal;

// Counts the notifications and never cancels, so a count of zero means that the service did no
// reportable work.
class ContaNotificacoes : public IObserver {
public:
    void Update(TSubject *) override { ++vezes; }
    bool UserCanceled() override { return false; }
    int vezes = 0;
};

class RecalculaSaldoMensal : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        CriarPeriodoComPlano();
    }
    bool recalcular(ContaNotificacoes *observador = nullptr)
    {
        TRecalculaSaldoMensalService s;
        if (observador)
            s.AddObserver(observador);
        return s.RecalcularSaldo(kId);
    }
};

TEST_F(RecalculaSaldoMensal, RollsAnalyticAccountsUpIntoTheirParents)
{
    Gravar(kId, QStringLiteral("111111111"), "100", "20", "10");
    // These own values must disappear: the account has 13-digit accounts below it, so their sums
    // replace whatever it held.
    Gravar(kId, QStringLiteral("121111111"), "99", "99", "99", "99");
    Gravar(kId, QStringLiteral("1211111110001"), "1");
    Gravar(kId, QStringLiteral("1211111110002"), "2");
    Gravar(kId, QStringLiteral("191111111"), "5");
    Gravar(kId, QStringLiteral("13"), "10", "5", "2"); // no analytic account below it
    Gravar(kId, QStringLiteral("211111111"), "8");
    Gravar(kId, QStringLiteral("291111111"), "0", "0", "4");
    // This code is also the first 12 digits of 3111111110001 below. It keeps its 3 and does not
    // take in the 7, while 311111111 receives the 7 alone.
    Gravar(kId, QStringLiteral("311111111000"), "3");
    Gravar(kId, QStringLiteral("3111111110001"), "0", "0", "7");
    Gravar(kId, QStringLiteral("4615111110001"), "0", "10");
    ContaNotificacoes observador;
    EXPECT_TRUE(recalcular(&observador));
    EXPECT_GT(observador.vezes, 0);

    struct Caso {
        const char *conta;
        const char *inicial;
        const char *debito;
        const char *credito;
        const char *final;
    };
    // Closing balances depend on the group. Accounts under 1 and 4 add debits and subtract
    // credits, as in 100 + 20 - 10 = 110, while 29 and 3 grow with credits, as in 0 + 4 = 4.
    // Account 1 opens with 100 from 111111111 plus 3 from 121111111, which makes 103.
    for (const Caso c : {
             Caso{"111111111", "100", "20", "10", "110"},
             Caso{"11", "100", "20", "10", "110"},
             Caso{"121111111", "3", "0", "0", "3"}, // the sums of its 13-digit accounts
             Caso{"1", "103", "20", "10", "113"},   // nothing from 19 or from 13
             Caso{"19", "5", "0", "0", "5"},
             Caso{"13", "10", "5", "2", "13"}, // keeps its own, closing by the group rule
             Caso{"2", "8", "0", "0", "8"},
             Caso{"29", "0", "0", "4", "4"},
             Caso{"311111111000", "3", "0", "0", "3"}, // no 12-digit level outside 4615
             Caso{"311111111", "0", "0", "7", "7"},
             Caso{"3", "0", "0", "7", "7"},
             Caso{"461511111000", "0", "10", "0", "10"}, // the 12-digit level under 4615
             Caso{"461511111", "0", "10", "0", "10"},
             Caso{"4", "0", "10", "0", "10"},
         }) {
        const Linha l = Conta(kId, QString::fromLatin1(c.conta));
        // The description is taken from the row itself, so the comparison covers the code and the
        // four amounts.
        EXPECT_EQ(
            l, (Linha{QString::fromLatin1(c.conta), l.descricao, V(c.inicial), V(c.debito), V(c.credito), V(c.final)}));
    }
}

TEST_F(RecalculaSaldoMensal, AnAllNegativePeriodIsRecalculated)
{
    Gravar(kId, QStringLiteral("111111111"), "-50");
    // A negative amount is still a value: a test for amounts above zero would take this period for
    // an empty one and skip it.
    EXPECT_FALSE(TBalanceteMensalDAO().BalanceteEstaZerado(kId));
    EXPECT_TRUE(recalcular());
    EXPECT_EQ(Conta(kId, QStringLiteral("1")).saldoFinal, V("-50"));
}

TEST_F(RecalculaSaldoMensal, AnAllZeroPeriodIsLeftAloneAndNotifiesNoOne)
{
    Gravar(kId, QStringLiteral("13"), "0", "0", "0", "0");
    const QList<Linha> antes = Linhas(kId);
    ContaNotificacoes observador;
    EXPECT_TRUE(TBalanceteMensalDAO().BalanceteEstaZerado(kId));
    EXPECT_FALSE(recalcular(&observador));
    EXPECT_EQ(observador.vezes, 0);
    EXPECT_EQ(Linhas(kId), antes);
    // A period without rows counts as zeroed too.
    EXPECT_TRUE(TBalanceteMensalDAO().BalanceteEstaZerado(QStringLiteral("999999202401")));
}

TEST_F(RecalculaSaldoMensal, StoreQueries)
{
    TBalanceteMensalDAO dao;
    // The question is whether 13-digit accounts exist below the given one: 121111111 has two,
    // 111111111 has none.
    EXPECT_TRUE(dao.TemSuperiorDe13(kId, QStringLiteral("121111111")));
    EXPECT_FALSE(dao.TemSuperiorDe13(kId, QStringLiteral("111111111")));
    EXPECT_TRUE(dao.ExisteConta(kId, QStringLiteral("121")));
    EXPECT_FALSE(dao.ExisteConta(kId, QStringLiteral("1212")));
    EXPECT_EQ(dao.GetSaldoFinalMenosInicial(kId), V("0"));
    Gravar(kId, QStringLiteral("121"), "10", "0", "0", "25");
    // Closing 25 less opening 10 leaves 15.
    EXPECT_EQ(dao.GetSaldoFinalMenosInicial(kId), V("15"));

    // Opening balances against another month that has no rows, and against the quarter.
    Gravar(kId, QStringLiteral("111111111"), "100");
    // A month without rows counts as zero balances, so the two accounts with an opening value
    // differ and the zero ones are not listed.
    auto mes = dao.GetSaldosDivergentesMes(kId, QStringLiteral("123456202401"));
    QStringList contas;
    for (; !mes->Eof(); mes->Next())
        contas << mes->FieldByName(QStringLiteral("conta")).toString();
    EXPECT_EQ(contas, (QStringList{QStringLiteral("111111111"), QStringLiteral("121")}));
    AddQuarter(db, kReg, QStringLiteral("202304"));
    // The quarter's closing 100 now matches the opening 100 of 111111111, which leaves 121 with
    // its 10 as the one difference.
    balancete::inserir(kReg, QStringLiteral("202304"), QStringLiteral("111111111"), "0", "0", "0", "100");
    auto tri = dao.GetSaldosDivergentesTrimestre(kId, QStringLiteral("202304"));
    contas.clear();
    for (; !tri->Eof(); tri->Next())
        contas << tri->FieldByName(QStringLiteral("conta")).toString();
    EXPECT_EQ(contas, QStringList{QStringLiteral("121")});

    dao.ZerarValores(kId);
    EXPECT_TRUE(dao.BalanceteEstaZerado(kId));
    // The entity takes the credit before the debit, whereas Linha has the debit first. The 2 and
    // the 3 therefore change places in the expected row.
    dao.Update({kId, QStringLiteral("121"), QString(), V("1"), V("2"), V("3"), V("4")});
    EXPECT_EQ(
        Conta(kId, QStringLiteral("121")),
        (Linha{QStringLiteral("121"), Conta(kId, QStringLiteral("121")).descricao, V("1"), V("3"), V("2"), V("4")}));
}

} // namespace recalcular_saldo_mensal_service_test
