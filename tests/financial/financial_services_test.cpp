// The services the financial library offers and uses by name.
#include "financial/coresponsibility/contrap_corresp2018_dal.h"
#include "financial/financial_services.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_service_registry.h"
#include "database/shell_database_services.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace financial_services_test {

using namespace diops::test;

namespace {

TEST(FinancialServices, ProfitAndLossTotalIsReachedByItsName)
{
    FinancialTestDatabase db;
    db.CriarTrimestre(QStringLiteral("123456"), QStringLiteral("201504"));
    db.exec({QStringLiteral("update lucro_prejuizo set valor = -20 where id_sequencia = '01'"),
             QStringLiteral("update lucro_prejuizo set valor = 5 where id_sequencia = '07'")});
    FinancialServices::Register();
    // Get finds the function registered under the key, and the second pair of parentheses runs it.
    // Register() has to come first.
    KVServiceRegistry::Get(ShellDatabaseServices::RecalcularLucroPrejuizo)(QStringLiteral("123456"),
                                                                           QStringLiteral("201504"));
    EXPECT_EQ(db.Linha(QStringLiteral("123456"), QStringLiteral("201504"), QStringLiteral("99")),
              QStringLiteral("-15.00"));
    // The registry is reached through static calls and is not tied to this test, so the service is
    // taken out again by hand.
    KVServiceRegistry::Unregister(ShellDatabaseServices::RecalcularLucroPrejuizo);
}

TEST(FinancialServices, PremiumServicesAreReachedByTheirNames)
{
    FinancialTestDatabase db;
    db.exec({QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE) values ('123456', '201904')"),
             QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE) values ('123456', '201604')")});
    FinancialServices::Register();
    // These texts are the lookup names and differ from the C++ names of the keys. Renaming a key
    // in the code is harmless, but changing its text breaks whoever looks the service up by it.
    EXPECT_EQ(FinancialServices::CreateTrimestreCPPeriodoCobertura.Name(),
              QStringLiteral("TCPPeriodoCobertura.CreateTrimestre"));
    EXPECT_EQ(FinancialServices::RecalcularTodosTrimestresCPReceber.Name(),
              QStringLiteral("TContraprestacaoReceber.RecalcularTodosTrimestres"));
    EXPECT_EQ(FinancialServices::ConfigurarSinalCPReceber.Name(),
              QStringLiteral("TContraprestacaoReceber.ConfigurarSinal"));

    KVServiceRegistry::Get(FinancialServices::CreateTrimestreCPPeriodoCobertura)(QStringLiteral("123456"),
                                                                                 QStringLiteral("201904"));
    // The count is limited to 201904, the quarter passed to the service. The other quarter
    // inserted above is used by the receivables further down.
    EXPECT_EQ(db.count(QStringLiteral(
                  "select count(*) from CPPeriodoCobertura where id_operadora = '123456' and id_trimestre = '201904'")),
              33);

    // Entry 2 has a negative amount for the sign service to turn into 4. Entry 1 starts at 9, a
    // figure that agrees with nothing else, so finding 4 there afterwards proves that it was
    // recalculated from the corrected entry and not left as it was. The month 201612 lies in
    // quarter 201604.
    db.exec(
        {QStringLiteral("insert into CPReceber (CPReceberID, OperadoraID, TrimestreID) values (1, '123456', '201604')"),
         QStringLiteral("insert into CPReceberLancamento (CPReceberLancamentoID, CPReceberID, AnoMes, Identificador, "
                        "ContraprestacaoIndividual) values (1, 1, '201612', 'SI_MES', 9)"),
         QStringLiteral("insert into CPReceberLancamento (CPReceberLancamentoID, CPReceberID, AnoMes, Identificador, "
                        "ContraprestacaoIndividual) values (2, 1, '201612', 'VENCIDOS_30', -4)")});
    // Takes no arguments: neither this service nor the recalculation is told an operator or
    // quarter. The sign is put right first, and the recalculation then works on the positive
    // amount.
    KVServiceRegistry::Get(FinancialServices::ConfigurarSinalCPReceber)();
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select ContraprestacaoIndividual from CPReceberLancamento where CPReceberLancamentoID = 2")),
              QStringLiteral("4"));
    KVServiceRegistry::Get(FinancialServices::RecalcularTodosTrimestresCPReceber)();
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select ContraprestacaoIndividual from CPReceberLancamento where CPReceberLancamentoID = 1")),
              QStringLiteral("4"));

    KVServiceRegistry::Unregister(FinancialServices::CreateTrimestreCPPeriodoCobertura);
    KVServiceRegistry::Unregister(FinancialServices::RecalcularTodosTrimestresCPReceber);
    KVServiceRegistry::Unregister(FinancialServices::ConfigurarSinalCPReceber);
}

TEST(FinancialServices, QuarterTemplatesAreReachedByTheirNames)
{
    FinancialTestDatabase db;
    const QString op = QStringLiteral("123456");
    db.CriarTrimestre(op, QStringLiteral("202204"));
    FinancialServices::Register();
    using namespace FinancialServices;
    // The three services share one signature, so their keys fit in one table and the same loop can
    // call them. The row counts cover the whole table, which means they hold only while nothing
    // else fills these tables before the call.
    const struct {
        TKVServiceKey<void(const QString &, const QString &)> key;
        const char *tabela;
        int linhas;
    } casos[] = {{TTAPCreateTrimestre, "tap", 4},
                 {TSaldoPeslDAOCriarTemplate, "saldo_pesl", 6},
                 {TModeloPadraoCapitalCriarTrimestre, "modelopadraocapital", 1}};
    for (const auto &c : casos) {
        KVServiceRegistry::Get(c.key)(op, QStringLiteral("202204"));
        EXPECT_EQ(db.rowCount(QString::fromLatin1(c.tabela)), c.linhas) << c.key.name;
        KVServiceRegistry::Unregister(c.key);
    }
    KVServiceRegistry::Unregister(ShellDatabaseServices::RecalcularLucroPrejuizo);
}

TEST(FinancialServices, CoResponsibilityServicesAreReachedByTheirNames)
{
    FinancialTestDatabase db;
    const QString op = QStringLiteral("123456");
    // The current quarter is deliberately none of those the services are asked to work on, so a
    // service that used it by mistake, or failed to put it back, would be noticed.
    SetCurrent(op, QStringLiteral("202402"));
    AddQuarter(db, op, QStringLiteral("201804"));
    AddQuarter(db, op, QStringLiteral("201901"));
    // The registration date decides from which month on rows are expected: 2019-01-01 gives the
    // three months of 201901 and leaves out 201812.
    db.exec(
        {QStringLiteral("update operadora set DTRegistroCorrespCedida = '2019-01-01' where id_trimestre = '201901'")});
    FinancialServices::Register();
    KVServiceRegistry::Get(FinancialServices::SegregacaoCorrespCreateTemplate)(op, QStringLiteral("201804"));
    // This service receives only the quarter, so the operator has to come from the current
    // selection made above.
    KVServiceRegistry::Get(FinancialServices::CorresponsabilidadeCedidaVerificarSeExisteAnoMes)(
        QStringLiteral("201901"));
    EXPECT_EQ(db.Conteudo({QStringLiteral("SegregacaoCorresp")}).count(QLatin1Char('\n')), 2);
    const QString cedida = db.Conteudo({QStringLiteral("CorrespCedida")});
    // Searching for the month between bars matches a whole field, not digits inside a longer
    // value.
    for (const char *mes : {"201901", "201902", "201903"})
        EXPECT_TRUE(cedida.contains(QStringLiteral("|%1|").arg(QLatin1String(mes)))) << mes;
    EXPECT_FALSE(cedida.contains(QStringLiteral("|201812|")));
    // The quarter worked for is the current one only during the call.
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(QStringLiteral("id_trimestre")).toString(),
              QStringLiteral("202402"));
    KVServiceRegistry::Unregister(FinancialServices::SegregacaoCorrespCreateTemplate);
    KVServiceRegistry::Unregister(FinancialServices::CorresponsabilidadeCedidaVerificarSeExisteAnoMes);
}

TEST(FinancialServices, AServiceFailingInsideTheCallersTransactionLeavesNothing)
{
    FinancialTestDatabase db;
    const QString op = QStringLiteral("123456");
    const QString tri = QStringLiteral("201904");
    AddQuarter(db, op, tri);
    AddQuarter(db, op, QStringLiteral("201804"));
    TContrapCorresp2018DAL dal;
    // This first call has to succeed, so it comes before the trigger exists. The 5 written next is
    // a value to be lost if a later failed call rebuilt the rows and did not undo it. The trigger
    // then refuses account 8 in CONTRAPEVENTO2018, so that any repeat of the call fails partway.
    dal.CriarTrimestre(op, tri);
    db.exec({QStringLiteral("update CONTRAPCORRESP2018 set VLPRECCPOS = 5 where conta = '12'"),
             QStringLiteral("CREATE EXCEPTION E_LINHA_RECUSADA 'linha recusada pelo teste'"),
             QStringLiteral("CREATE TRIGGER TESTE_RECUSA_2018 FOR CONTRAPEVENTO2018 ACTIVE BEFORE INSERT POSITION 0 AS "
                            "BEGIN IF (NEW.CONTA = '8') THEN EXCEPTION E_LINHA_RECUSADA; END")});
    const QStringList tabelas = {
        QStringLiteral("CONTRAPCORRESP2018"), QStringLiteral("CONTRAPEVENTO2018"), QStringLiteral("SegregacaoCorresp")};
    const QString antes = db.Conteudo(tabelas);
    // Without an outer transaction, the failed call has to undo its own work.
    EXPECT_THROW(dal.CriarTrimestre(op, tri), EKVError);
    EXPECT_EQ(db.Conteudo(tabelas), antes);
    {
        // Now the same failure happens inside the caller's transaction, after another service has
        // already written to SegregacaoCorresp. The inner failure spoils the whole transaction:
        // even though the caller catches the exception, Commit throws and the earlier service's
        // rows go too. The block ends the transaction before the tables are read again.
        TKVTransaction chamador;
        FinancialServices::Register();
        KVServiceRegistry::Get(FinancialServices::SegregacaoCorrespCreateTemplate)(op, QStringLiteral("201804"));
        EXPECT_THROW(dal.CriarTrimestre(op, tri), EKVError);
        EXPECT_THROW(chamador.Commit(), EKVError);
    }
    EXPECT_EQ(db.Conteudo(tabelas), antes);
    KVServiceRegistry::Unregister(FinancialServices::SegregacaoCorrespCreateTemplate);
}

} // namespace

} // namespace financial_services_test
