/*
 * Registers two printing services by name; each builds its report object only when the service is
 * called, so callers need not know the report classes.
 */
#include "monthly/monthly_services.h"

#include "monthly/report/balancete_mensal_report.h"
#include "monthly/report/fluxo_caixa_mensal_report.h"
#include "reports/reports_services.h"

void MonthlyServices::Register()
{
    KVServiceRegistry::Register(ReportsServices::BalanceteMensalReportImprimir,
                                [] { TBalanceteMensalReport().Imprimir(); });
    KVServiceRegistry::Register(ReportsServices::FluxoCaixaMensalReportImprimir,
                                [] { TFluxoCaixaMensalReport().Imprimir(); });
}
