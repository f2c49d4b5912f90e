#pragma once
// The facade callers use to show a report: suggested file name, default
// recipient, mail client and sender, then Preview.
#include "framework/report/kv_report_mail.h"
#include "framework/report/kv_report_model.h"

#include <optional>

class TKVReport {
public:
    // The report is not owned and must outlive the call of Preview.
    explicit TKVReport(const TKVReportDocument *appReport);

    QString NomeArquivo;                      // without folder and extension
    QString Email;                            // default recipient
    IKVReportMailClient *ClientSMTP = nullptr; // not owned
    std::optional<TKVReportMailAddress> From; // the sender, kept by the facade
    bool PrepareReport = false;

    // The modal window "Visualizar Relatório"; returns when it closes.
    void Preview();

private:
    const TKVReportDocument *m_report;
};
