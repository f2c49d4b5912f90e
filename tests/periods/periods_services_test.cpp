// The entry points that earlier libraries reach by name once the program registered them.
#include "periods/periods_services.h"
#include "shell/database/shell_database_services.h"
#include "tests/periods/balance/balancete_test_context.h"

using namespace balancete_test;
using namespace Qt::StringLiterals;

TEST_F(BalanceteTest, TrialBalanceServicesAnswerByTheirNames)
{
    PeriodsServices::Register();
    carregarPlano(u"RN472"_s, plano({u"1"_s, u"11"_s, u"111111111"_s, u"2"_s}));
    operadora_test::inserir(kOp, kTri);
    ASSERT_EQ(ShellDatabaseServices::RecriarBalancete.Name(), u"TBalanceteDAL.Recriar"_s);
    KVServiceRegistry::Get(ShellDatabaseServices::RecriarBalancete)(kTri);
    ASSERT_EQ(linhas(kOp, kTri).size(), 4);

    db.exec({u"update balancete set saldo_anterior = 3 where id_conta = '111111111'"_s});
    ASSERT_EQ(ShellDatabaseServices::RecalcularSaldo.Name(), u"TFOLTRAUI.RecalcularSaldo"_s);
    KVServiceRegistry::Get(ShellDatabaseServices::RecalcularSaldo)(kOp, kTri);
    EXPECT_EQ(achar(linhas(kOp, kTri), u"1"_s)->saldoFinal, V("3"));
    EXPECT_EQ(caixas(), QStringList{u"Concluído: Recálculo concluído com sucesso."_s});

    ASSERT_EQ(ShellDatabaseServices::ExcluirContaSemMovimento.Name(), u"TFOLTRAUI.ExcluirContaSemMovimento"_s);
    KVServiceRegistry::Get(ShellDatabaseServices::ExcluirContaSemMovimento)(kOp, kTri, false);
    EXPECT_EQ(linhas(kOp, kTri).size(), 3);
}
