#pragma once
// Services of the financial sections reached by name, and the report controller the
// section windows print through. A lower library (the schema updater) calls the
// profit-and-loss total by its name; the reports library, which comes later,
// registers the controller; until it does, printing says it is not available.
#include <QString>

// The report kinds the section windows print.
enum class TReportName { rptnLucroPrejuizo, rptnIdadeSaldo };

namespace FinancialServices {

// void(const QString &OperadoraID, const QString &TrimestreID)
inline constexpr const char *LucroPrejuizoRecalcularService = "TLucro_PrejuizoDAL.Recalcular";
// void(TReportName)
inline constexpr const char *ReportControllerExecuteService = "TReportController.Execute";

// Registers the services above that this library provides. Called once at start-up.
void Register();

// TReportController.Execute through the registry: raises EKVError with the registry's
// message while the reports library has not registered it.
void ImprimirRelatorio(TReportName relatorio);

} // namespace FinancialServices
