#pragma once
// Services of the financial sections reached by name. The schema updater, a lower
// library, reaches the profit-and-loss total under its key in
// shell/database/shell_database_services.h. The section windows print through the
// report controller's key of reports/reports_services.h.
#include "framework/system/kv_service_registry.h"

namespace FinancialServices {

// Registers the services this library provides. Called once at start-up.
void Register();

} // namespace FinancialServices
