// The services the financial library offers and uses by name.
#include "financial/financial_services.h"
#include "framework/system/kv_service_registry.h"
#include "shell/database/shell_database_services.h"
#include "tests/support/test_financial.h"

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
    KVServiceRegistry::Get(ShellDatabaseServices::RecalcularLucroPrejuizo)(QStringLiteral("123456"), QStringLiteral("201504"));
    EXPECT_EQ(db.Linha(QStringLiteral("123456"), QStringLiteral("201504"), QStringLiteral("99")), QStringLiteral("-15.00"));
    KVServiceRegistry::Unregister(ShellDatabaseServices::RecalcularLucroPrejuizo);
}

TEST(FinancialServices, PremiumServicesAreReachedByTheirNames)
{
    FinancialTestDatabase db;
    db.exec({QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE) values ('123456', '201904')"),
             QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE) values ('123456', '201604')")});
    FinancialServices::Register();
    EXPECT_EQ(FinancialServices::CreateTrimestreCPPeriodoCobertura.Name(), QStringLiteral("TCPPeriodoCobertura.CreateTrimestre"));
    EXPECT_EQ(FinancialServices::RecalcularTodosTrimestresCPReceber.Name(),
              QStringLiteral("TContraprestacaoReceber.RecalcularTodosTrimestres"));
    EXPECT_EQ(FinancialServices::ConfigurarSinalCPReceber.Name(), QStringLiteral("TContraprestacaoReceber.ConfigurarSinal"));

    KVServiceRegistry::Get(FinancialServices::CreateTrimestreCPPeriodoCobertura)(QStringLiteral("123456"), QStringLiteral("201904"));
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from CPPeriodoCobertura where id_operadora = '123456' and id_trimestre = '201904'")), 33);

    db.exec({QStringLiteral("insert into CPReceber (CPReceberID, OperadoraID, TrimestreID) values (1, '123456', '201604')"),
             QStringLiteral("insert into CPReceberLancamento (CPReceberLancamentoID, CPReceberID, AnoMes, Identificador, "
                            "ContraprestacaoIndividual) values (1, 1, '201612', 'SI_MES', 9)"),
             QStringLiteral("insert into CPReceberLancamento (CPReceberLancamentoID, CPReceberID, AnoMes, Identificador, "
                            "ContraprestacaoIndividual) values (2, 1, '201612', 'VENCIDOS_30', -4)")});
    KVServiceRegistry::Get(FinancialServices::ConfigurarSinalCPReceber)();
    EXPECT_EQ(db.scalar(QStringLiteral("select ContraprestacaoIndividual from CPReceberLancamento where CPReceberLancamentoID = 2")),
              QStringLiteral("4"));
    KVServiceRegistry::Get(FinancialServices::RecalcularTodosTrimestresCPReceber)();
    EXPECT_EQ(db.scalar(QStringLiteral("select ContraprestacaoIndividual from CPReceberLancamento where CPReceberLancamentoID = 1")),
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

} // namespace

} // namespace financial_services_test
