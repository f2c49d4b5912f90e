#include "framework/ui/report/kv_report.h"

#include "framework/ui/report/kv_frm_fast_report.h"

TKVReport::TKVReport(const TKVReportDocument *appReport) : m_report(appReport) {}

void TKVReport::Preview()
{
    TKVfrmFastReport window(nullptr, m_report, PrepareReport);
    window.ClientSMTP = ClientSMTP;
    if (From)
        window.De = *From;
    window.NomeArquivo = NomeArquivo;
    window.Email = Email;
    window.showMaximized();
    window.exec();
}
