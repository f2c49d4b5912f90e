#pragma once
// Services of the financial sections reached by name. The schema updater, a lower
// library, reaches the profit-and-loss total under its key in
// shell/database/shell_database_services.h. The section windows print through the
// report controller's key of reports/reports_services.h.
#include "framework/system/kv_service_registry.h"

#include <QString>

namespace FinancialServices {

// Template rows of a new quarter, called by quarter creation for the operator and quarter.
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> TTAPCreateTrimestre{
    "TTAP.CreateTrimestre"};
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> TSaldoPeslDAOCriarTemplate{
    "TSaldoPeslDAO.CriarTemplate"};
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> TModeloPadraoCapitalCriarTrimestre{
    "TModeloPadraoCapital.CriarTrimestre"};

// Registers the services this library provides. Called once at start-up.
void Register();

} // namespace FinancialServices
