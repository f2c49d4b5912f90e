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
