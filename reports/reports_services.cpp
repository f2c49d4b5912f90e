/*
 * Registers the report controller's entry point under its service key, passing the ordinal on
 * unchanged.
 */
#include "reports/reports_services.h"

#include "reports/controller/foltra_report_controller.h"

void ReportsServices::Register()
{
    KVServiceRegistry::Register(ReportControllerExecute, [](int ordinal) { TReportController::Execute(ordinal); });
}
