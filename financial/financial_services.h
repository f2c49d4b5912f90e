#pragma once
// Services of the financial sections reached by name, and the report controller the
// section windows print through. The schema updater, a lower library, reaches the
// profit-and-loss total under its key in shell/database/shell_database_services.h;
// the reports library, which comes later, registers the controller under the key
// below. Until it does, printing raises the registry's message.
#include "framework/system/kv_service_registry.h"

// The report kinds the section windows print.
enum class TReportName { rptnLucroPrejuizo, rptnIdadeSaldo };

namespace FinancialServices {

// TReportController::Execute(ReportName): previews one report of the current operator and quarter.
inline constexpr TKVServiceKey<void(TReportName relatorio)> ReportControllerExecute{"TReportController.Execute"};

// Registers the services this library provides. Called once at start-up.
void Register();

// TReportController.Execute through the registry.
void ImprimirRelatorio(TReportName relatorio);

} // namespace FinancialServices
