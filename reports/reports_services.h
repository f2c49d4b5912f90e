#pragma once
// The report controller reached by name, for windows that print a report kind
// through the registry; and the monthly reports, which the monthly edition (after
// this library) registers and the controller calls. Register() is called once by
// the program at start-up.
#include "framework/system/kv_service_registry.h"

namespace ReportsServices {
// TReportController::Execute with the kind's ordinal (outside 0 to 29: nothing).
inline constexpr TKVServiceKey<void(int ordinal)> ReportControllerExecute{"TReportController.Execute"};
// The monthly cash-flow and trial-balance reports of the current monthly period.
inline constexpr TKVServiceKey<void()> FluxoCaixaMensalReportImprimir{"TFluxoCaixaMensalReport.Imprimir"};
inline constexpr TKVServiceKey<void()> BalanceteMensalReportImprimir{"TBalanceteMensalReport.Imprimir"};

void Register();
} // namespace ReportsServices
