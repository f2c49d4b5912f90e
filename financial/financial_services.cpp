#include "financial/financial_services.h"

#include "financial/profit_loss/lucro_prejuizo_entity.h"
#include "shell/database/shell_database_services.h"

namespace FinancialServices {

void Register()
{
    KVServiceRegistry::Register(ShellDatabaseServices::RecalcularLucroPrejuizo,
                                [](const QString &operadora, const QString &trimestre) {
                                    TLucro_PrejuizoDAL().Recalcular(operadora, trimestre);
                                });
}

} // namespace FinancialServices
