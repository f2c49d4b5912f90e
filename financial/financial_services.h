#pragma once
// Services of the financial sections reached by name. The schema updater, a lower
// library, reaches the profit-and-loss total under its key in
// database/shell_database_services.h. The section windows print through the
// report controller's key of reports/reports_services.h.
#include "framework/system/kv_service_registry.h"
#include "periods/periods_financial_services.h"
#include "database/shell_database_services.h"

#include <QString>

namespace FinancialServices {

// Quarter creation writes the quarter's template rows of the considerations by
// coverage period. TCPPeriodoCobertura::CreateTrimestre(operadora, trimestre). The
// keys quarter creation calls are declared with it (periods/periods_financial_services.h).
inline constexpr const auto &CreateTrimestreCPPeriodoCobertura =
    PeriodsFinancialServices::CPPeriodoCoberturaCreateTrimestre;
// The schema updater recomputes the subtotals and fixes the signs of every stored
// line of the considerations receivable. TContraprestacaoReceber::RecalcularTodosTrimestres()
// and TContraprestacaoReceber::ConfigurarSinal().
inline constexpr const auto &RecalcularTodosTrimestresCPReceber =
    ShellDatabaseServices::RecalcularTodosTrimestresCPReceber;
inline constexpr const auto &ConfigurarSinalCPReceber = ShellDatabaseServices::ConfigurarSinalCPReceber;
// Template rows of a new quarter, called by quarter creation for the operator and quarter.
inline constexpr const auto &TTAPCreateTrimestre = PeriodsFinancialServices::TAPCreateTrimestre;
inline constexpr const auto &TSaldoPeslDAOCriarTemplate = PeriodsFinancialServices::SaldoPeslCriarTemplate;
inline constexpr const auto &TModeloPadraoCapitalCriarTrimestre =
    PeriodsFinancialServices::ModeloPadraoCapitalCriarTrimestre;
// The three rows of the co-responsibility segregation of a quarter, replacing any it has.
inline constexpr const auto &SegregacaoCorrespCreateTemplate =
    PeriodsFinancialServices::SegregacaoCorrespCreateTemplate;
// The ceded co-responsibility rows of every month of the quarter's list that has none,
// for the current operator (id_operadora); stored rows are left as they are.
inline constexpr const auto &CorresponsabilidadeCedidaVerificarSeExisteAnoMes =
    PeriodsFinancialServices::CorresponsabilidadeCedidaVerificarSeExisteAnoMes;

// Registers the services this library provides. Called once at start-up.
void Register();

} // namespace FinancialServices
