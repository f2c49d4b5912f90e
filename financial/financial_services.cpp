#include "financial/financial_services.h"

#include "financial/profit_loss/lucro_prejuizo_entity.h"
#include "framework/system/kv_service_registry.h"

namespace FinancialServices {

void Register()
{
    KVServiceRegistry::Register<void(const QString &, const QString &)>(
        QString::fromLatin1(LucroPrejuizoRecalcularService),
        [](const QString &operadora, const QString &trimestre) { TLucro_PrejuizoDAL().Recalcular(operadora, trimestre); });
}

void ImprimirRelatorio(TReportName relatorio)
{
    KVServiceRegistry::Get<void(TReportName)>(QString::fromLatin1(ReportControllerExecuteService))(relatorio);
}

} // namespace FinancialServices
