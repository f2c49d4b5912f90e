// The entry points that earlier libraries reach by name once the program registered them.
#include "framework/data/kv_data_mem_table.h"
#include "periods/periods_services.h"
#include "database/shell_database_services.h"
#include "tests/support/test_balancete.h"

namespace periods_services_test {

using namespace diops::test;

using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

// Each step checks the name text held in the constant, then calls the service through the registry
// and reads the result from the database, so both a changed name and a wrong binding fail here.
TEST_F(BalanceteTest, TrialBalanceServicesAnswerByTheirNames)
{
    PeriodsServices::Register();
    carregarPlano(u"RN472"_s, plano({u"1"_s, u"11"_s, u"111111111"_s, u"2"_s}));
    InsertOperadora(kOp, kTri);
    ASSERT_EQ(ShellDatabaseServices::RecriarBalancete.Name(), u"TBalanceteDAL.Recriar"_s);
    KVServiceRegistry::Get(ShellDatabaseServices::RecriarBalancete)(kTri);
    // One balance row for each of the four plan accounts loaded above.
    ASSERT_EQ(linhas(kOp, kTri).size(), 4);

    // Only the nine-digit account gets a value. Account 1 can show 3 only if the recalculation
    // derives the final balance from the previous one and carries it up through the parents.
    db.exec({u"update balancete set saldo_anterior = 3 where id_conta = '111111111'"_s});
    ASSERT_EQ(ShellDatabaseServices::RecalcularSaldo.Name(), u"TFOLTRAUI.RecalcularSaldo"_s);
    KVServiceRegistry::Get(ShellDatabaseServices::RecalcularSaldo)(kOp, kTri);
    EXPECT_EQ(achar(linhas(kOp, kTri), u"1"_s)->saldoFinal, V("3"));
    EXPECT_EQ(caixas(), QStringList{u"Concluído: Recálculo concluído com sucesso."_s});

    ASSERT_EQ(ShellDatabaseServices::ExcluirContaSemMovimento.Name(), u"TFOLTRAUI.ExcluirContaSemMovimento"_s);
    // Accounts 1, 11 and 111111111 carry the 3 by now. Account 2 has no value in its branch, which
    // leaves three rows.
    KVServiceRegistry::Get(ShellDatabaseServices::ExcluirContaSemMovimento)(kOp, kTri, false);
    EXPECT_EQ(linhas(kOp, kTri).size(), 3);
}

TEST_F(BalanceteTest, PeslServicesOfTheUpdaterAnswerByTheirNames)
{
    using namespace ShellDatabaseServices;
    PeriodsServices::Register();
    InsertOperadora(kOp, u"201604"_s);
    // The services called without arguments below have no other way to learn the operator and
    // quarter.
    SetCurrent(kOp, u"201604"_s);
    ASSERT_EQ(CriarTodosMovPESLValidacao.Name(), u"TMovPESLValidacaoDAL.CriarTodos"_s);
    KVServiceRegistry::Get(CriarTodosMovPESLValidacao)();
    EXPECT_EQ(db.count(u"select count(*) from MovPESLValidacao where OperadoraID = '123455'"_s), 1);

    // December 2016 is the last month of quarter 201604. The structure check must fill in around
    // this row and keep its 150, since the sign repair below starts from it.
    db.exec({u"insert into MovPESLLancamento (MovPESLLancamentoID, ID_Operadora, AnoMes, Identificador, Valor)"
             " values (1, '123455', '201612', 'TT_PAGO_AVISADO_MES', 150)"_s});
    ASSERT_EQ(VerificarEstruturaMovPESL.Name(), u"TMovPESLLancamentoDAL.VerificarEstruturaTodosAnosMes"_s);
    KVServiceRegistry::Get(VerificarEstruturaMovPESL)();
    EXPECT_EQ(db.count(u"select count(*) from MovPESLLancamento"_s), 52);

    // The updater's sign repair of a stored payment, line by line.
    ASSERT_EQ(GetValorMovPESL.Name(), u"TMovPESLLancamentoDAL.GetValor"_s);
    // The getter is kept because it is called twice, before the repair and again after the save.
    const auto valor = KVServiceRegistry::Get(GetValorMovPESL);
    TKVMemTable linha;
    linha.AddField(u"Codigo"_s, TKVDataType::Integer);
    linha.AddField(u"Valor"_s, TKVDataType::String, 20);
    linha.Open();
    linha.Append();
    linha.SetFieldByName(u"Codigo"_s, 29);
    linha.SetFieldByName(u"Valor"_s, valor(u"201612"_s, u"TT_PAGO_AVISADO_MES"_s).ToDecimalText());
    linha.Post();
    ASSERT_EQ(ConfigurarSinalMovPESL.Name(), u"TMovimentacaoPESL.ConfigurarSinal"_s);
    // The sign is changed in the row itself: 150 becomes -150 in the named field, and the save
    // below reads it back from there.
    KVServiceRegistry::Get(ConfigurarSinalMovPESL)(linha, u"Valor"_s);
    ASSERT_EQ(SalvarMovPESL.Name(), u"TMovPESLLancamentoDAL.Salvar"_s);
    KVServiceRegistry::Get(SalvarMovPESL)(
        u"201612"_s, u"TT_PAGO_AVISADO_MES"_s, TKVCurrency::ParseDecimal(linha.FieldByName(u"Valor"_s).toString()));
    EXPECT_EQ(valor(u"201612"_s, u"TT_PAGO_AVISADO_MES"_s), V("-150"));
    ASSERT_EQ(GetTotalAnoMesMovPESL.Name(), u"TMovPESLLancamentoDAL.GetTotalAnoMes"_s);
    // The range 29 to 32 takes in code 29, the one set on the row above.
    EXPECT_EQ(KVServiceRegistry::Get(GetTotalAnoMesMovPESL)(u"201612"_s, 29, 32), V("-150"));

    // A value other than zero shows that the copy carries amounts over and does not merely create
    // empty lines.
    db.exec({u"update MovPESLLancamento set Valor = 7 where Identificador = 'PEONA'"_s});
    ASSERT_EQ(CopiarDadosParaMovIndenizavel.Name(), u"TMovPESLLancamentoDAL.CopiarDadosParaMovIndenizavel"_s);
    KVServiceRegistry::Get(CopiarDadosParaMovIndenizavel)(QString());
    // The nine lines the 2017 layout does not keep stay behind.
    EXPECT_EQ(db.count(u"select count(*) from MovEventoIndenizavel"_s), 52 - 9);
    EXPECT_EQ(db.count(u"select count(*) from MovEventoIndenizavel where Identificador = 'PEONA' and Valor = 7"_s), 1);
}

} // namespace periods_services_test
