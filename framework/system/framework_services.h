#pragma once
// Services the framework's windows give to the framework's core and to its own
// dialogs, registered by the program at start-up (KVWebUI::Install,
// KVReportServices::Register).
#include "framework/system/kv_service_registry.h"

#include <QString>

class TKVAlertList;

namespace KVFrameworkServices {
// Hands an address to the user's browser (TKVWeb::OpenURL).
inline constexpr TKVServiceKey<void(const QString &url)> OpenURL{"KVWeb.OpenURL"};
// Prints an alert list under a report title (the alert list window's "Imprimir").
inline constexpr TKVServiceKey<void(const TKVAlertList &list, const QString &reportTitle)> ImprimirAlertas{
    "KVFrmAlertList.Print"};
} // namespace KVFrameworkServices
