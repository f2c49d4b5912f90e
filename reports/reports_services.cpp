#include "reports/reports_services.h"

#include "framework/system/kv_service_registry.h"
#include "reports/controller/foltra_report_controller.h"

void ReportsServices::Register()
{
    KVServiceRegistry::Register<ReportControllerExecuteSignature>(
        QString::fromLatin1(ReportControllerExecuteService), [](int ordinal) { TReportController::Execute(ordinal); });
}
