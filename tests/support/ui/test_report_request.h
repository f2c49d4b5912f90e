#pragma once
// The reports a window's print action asks for, caught where the report controller
// would take them.
#include "framework/system/kv_service_registry.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QObject>
#include <vector>

namespace diops::test {

// Triggers the window's "alImprimir" with the controller's service replaced for the
// moment, and gives the reports asked for, in order.
inline std::vector<TReportName> RelatoriosAoImprimir(const QObject &janela)
{
    std::vector<TReportName> pedidos;
    KVServiceRegistry::Register(ReportsServices::ReportControllerExecute,
                                [&](int r) { pedidos.push_back(TReportName(r)); });
    Child<QAction>(janela, QStringLiteral("alImprimir"))->trigger();
    KVServiceRegistry::Unregister(ReportsServices::ReportControllerExecute);
    return pedidos;
}

} // namespace diops::test
