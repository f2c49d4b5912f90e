#pragma once
// The report controller reached by name, for windows of libraries before this one
// that print a report kind; and the monthly reports, which the monthly edition
// (after this library) registers. Register() is called once by the program at start-up.
namespace ReportsServices {
// TReportController::Execute with the kind's ordinal (outside 0 to 29: nothing).
inline const char *const ReportControllerExecuteService = "TReportController.Execute";
using ReportControllerExecuteSignature = void(int ordinal);
// The monthly cash-flow and trial-balance reports of the current monthly period.
inline const char *const FluxoCaixaMensalReportService = "TFluxoCaixaMensalReport.Imprimir";
inline const char *const BalanceteMensalReportService = "TBalanceteMensalReport.Imprimir";
using ImprimirMensalSignature = void();

void Register();
} // namespace ReportsServices
