/*
 * Exercises removing the accounts without movement from a month and bringing them back from the
 * chart, with or without the balances. Removal keeps the parents of an account that still moves.
 * Restoring rebuilds the whole chart, and when balances are kept it also retains accounts outside
 * the chart that hold values and recalculates. Both operations either complete or leave the rows
 * as they were.
 */
#include "monthly/balance/balancete_mensal_service.h"
#include "monthly/balance/restaura_conta_excluida_mensal_service.h"
#include "tests/support/test_mensal.h"

namespace restaura_conta_excluida_mensal_service_test {

using namespace diops::test;
using namespace diops::test::mensal;

class ContasExcluidas : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        CriarPeriodoComPlano();
    }
    // The codes come in account order, which is why the tests compare them with sorted lists.
    QStringList contas() const
    {
        QStringList out;
        for (const Linha &l : Linhas(kId))
            out << l.conta;
        return out;
    }
};

TEST_F(ContasExcluidas, AccountsWithoutMovementGoUnlessOneBelowMoves)
{
    // The parents hold zeros, as no recalculation has run. They stay because their codes lead to
    // 1211111110002, while the sibling 1211111110001 goes.
    Gravar(kId, QStringLiteral("1211111110002"), "0", "0", "5"); // only a credit
    TBalanceteMensalService(kId).ExcluirContasSemMovimento(kId);
    EXPECT_EQ(contas(),
              (QStringList{QStringLiteral("1"),
                           QStringLiteral("12"),
                           QStringLiteral("121"),
                           QStringLiteral("121111111"),
                           QStringLiteral("1211111110002")}));
}

TEST_F(ContasExcluidas, RestoreKeepingBalancesBringsBackTheChartAndEveryAccountWithValues)
{
    Gravar(kId, QStringLiteral("1211111110002"), "0", "0", "5");
    Gravar(kId, QStringLiteral("1399"), "7"); // outside the chart
    TBalanceteMensalService(kId).ExcluirContasSemMovimento(kId);
    TBalanceteMensalService(kId).RestaurarContasExcluidas(kId, true);
    // The one account beyond the chart is 1399, kept because it holds a value.
    EXPECT_EQ(contas().size(), ContasPlano().size() + 1);
    EXPECT_EQ(Conta(kId, QStringLiteral("1399")).saldoAnterior, V("7"));
    EXPECT_EQ(Conta(kId, QStringLiteral("1211111110002")).credito, V("5"));
    EXPECT_EQ(Conta(kId, QStringLiteral("1211111110002")).saldoFinal, V("-5")); // recalculated
    EXPECT_EQ(Conta(kId, QStringLiteral("121111111")).credito, V("5"));
    // This account was removed for lack of movement and returns with the chart's description and
    // zeros.
    EXPECT_EQ(
        Conta(kId, QStringLiteral("111111111")),
        (Linha{
            QStringLiteral("111111111"), QStringLiteral("CONTA DE TESTE 111111111"), V("0"), V("0"), V("0"), V("0")}));
}

TEST_F(ContasExcluidas, RestoreWithoutBalancesLeavesTheChartWithZeros)
{
    Gravar(kId, QStringLiteral("1399"), "7");
    Gravar(kId, QStringLiteral("111111111"), "7");
    // Without balances the value 7 saves neither account: 1399 is gone because the chart does not
    // have it, and 111111111 stays with zeros.
    TRestauraContaExcluidaMensalService().Executar(kId, false);
    QStringList esperadas = ContasPlano();
    esperadas.sort();
    EXPECT_EQ(contas(), esperadas);
    for (const Linha &l : Linhas(kId))
        EXPECT_TRUE(l.saldoAnterior.IsZero() && l.saldoFinal.IsZero());
}

TEST_F(ContasExcluidas, RestoreReportsItsFourSteps)
{
    class Passos : public IObserver {
    public:
        void Update(TSubject *s) override
        {
            // A step may notify many times with the same text, so a text is stored only when it
            // differs from the last one. The empty check comes first because last() needs an
            // element.
            if (textos.isEmpty() || textos.last() != s->SubjectInfo().GlobalText)
                textos << s->SubjectInfo().GlobalText;
        }
        bool UserCanceled() override { return false; }
        QStringList textos;
    } passos;
    // A period with a value is used so that the recalculation has something to work on.
    Gravar(kId, QStringLiteral("111111111"), "7");
    TRestauraContaExcluidaMensalService s;
    s.AddObserver(&passos);
    s.Executar(kId, true);
    EXPECT_EQ(passos.textos,
              (QStringList{QStringLiteral("Progresso 1 de 4"),
                           QStringLiteral("Progresso 2 de 4"),
                           QStringLiteral("Progresso 3 de 4"),
                           QStringLiteral("Progresso 4 de 4")}));
}

TEST_F(ContasExcluidas, AFailureDuringRestoreKeepsTheOldValues)
{
    Gravar(kId, QStringLiteral("1399"), "7");
    Gravar(kId, QStringLiteral("111111111"), "9");
    const QList<Linha> antes = Linhas(kId);
    // Refusing inserts stops the restore partway, and the old values 7 and 9 must both still be
    // there.
    RecusarEscrita(db, QStringLiteral("balancete_mensal"), QStringLiteral("INSERT"));
    EXPECT_THROW(TRestauraContaExcluidaMensalService().Executar(kId, true), EKVError);
    EXPECT_EQ(Linhas(kId), antes);
}

TEST_F(ContasExcluidas, AFailedDeletionRaisesItsMessageAndDeletesNothing)
{
    // The trigger refuses account 4 alone, so other accounts may already be deleted when the error
    // comes. An unchanged row count shows that those deletions were undone.
    db.exec(
        {QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'escrita recusada pelo teste'"),
         QStringLiteral("CREATE TRIGGER TESTE_RECUSA_EXCLUSAO FOR balancete_mensal ACTIVE BEFORE DELETE POSITION 0 AS "
                        "BEGIN IF (OLD.conta = '4') THEN EXCEPTION E_TESTE_RECUSA; END")});
    const int antes = static_cast<int>(Linhas(kId).size());
    try {
        TBalanceteMensalService(kId).ExcluirContasSemMovimento(kId);
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao exluir contas sem movimento. \r\n")));
    }
    EXPECT_EQ(Linhas(kId).size(), antes);
}

} // namespace restaura_conta_excluida_mensal_service_test
