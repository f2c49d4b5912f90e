// The services the financial library offers and uses by name.
#include "financial/financial_services.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_service_registry.h"
#include "shell/database/shell_database_services.h"
#include "tests/financial/financial_test_database.h"

#include <gtest/gtest.h>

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

TEST(FinancialServices, PrintingWithoutTheReportsLibrarySaysItIsNotAvailable)
{
    ASSERT_FALSE(KVServiceRegistry::IsRegistered(FinancialServices::ReportControllerExecute));
    try {
        FinancialServices::ImprimirRelatorio(TReportName::rptnIdadeSaldo);
        ADD_FAILURE() << "printing without a report controller";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O serviço \"TReportController.Execute\" não está disponível nesta versão do programa."));
    }
    std::vector<TReportName> pedidos;
    KVServiceRegistry::Register(FinancialServices::ReportControllerExecute, [&](TReportName r) { pedidos.push_back(r); });
    FinancialServices::ImprimirRelatorio(TReportName::rptnLucroPrejuizo);
    KVServiceRegistry::Unregister(FinancialServices::ReportControllerExecute);
    EXPECT_EQ(pedidos, std::vector<TReportName>{TReportName::rptnLucroPrejuizo});
}

} // namespace
