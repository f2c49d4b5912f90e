#pragma once
// The facade callers use to show a report: suggested file name, default
// recipient, mail client and sender, then Preview.
#include "framework/net/kv_net_mail.h"
#include "framework/report/kv_report_model.h"

#include <optional>

class TKVReport {
public:
    // The report is not owned and must outlive the call of Preview.
    explicit TKVReport(const TKVReportDocument *appReport);

    QString NomeArquivo;                 // without folder and extension
    QString Email;                       // default recipient
    TKVClientSmtp *ClientSMTP = nullptr; // not owned
    std::optional<TKVMailAddress> From;  // the sender, kept by the facade
    bool PrepareReport = false;

    // The modal window "Visualizar Relatório"; returns when it closes.
    void Preview();

private:
    const TKVReportDocument *m_report;
};

namespace KVReportServices {
// Registers the services the report windows give to lower code: the printing
// of the alert list window (KVFrameworkServices::ImprimirAlertas). Called once at start-up.
void Register();
} // namespace KVReportServices
