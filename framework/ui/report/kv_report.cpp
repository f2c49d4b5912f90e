/*
 * Carries a report and its mail settings into the modal preview window, and registers a service
 * that prints an alert list through that same preview. The service sets no mail client, sender or
 * file name, so its preview opens with the facade's defaults.
 */
#include "framework/ui/report/kv_report.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/report/kv_report_alert_list.h"
#include "framework/system/framework_services.h"
#include "framework/ui/kv_frm_alert_list.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/report/kv_frm_fast_report.h"

#include <QApplication>
#include <QDateTime>

TKVReport::TKVReport(const TKVReportDocument *appReport) : m_report(appReport) {}

void TKVReport::Preview()
{
    // Declared before the window so that it is destroyed after it, as the window keeps only a
    // pointer. The window gets null when ClientSMTP is null, rather than an adapter around
    // nothing.
    TKVReportSmtpClient client(ClientSMTP);
    // Owned by no component, but shown above the window that asked for it: a
    // modal window (the alert list) would otherwise keep it underneath, unusable.
    TKVfrmFastReport window(KVWindows::DialogOwner(), m_report, PrepareReport);
    window.ClientSMTP = ClientSMTP ? &client : nullptr;
    if (From)
        window.De = {From->Address, From->DisplayName};
    window.NomeArquivo = NomeArquivo;
    window.Email = Email;
    // Must be set before the window is shown, because Qt does not apply a change of modality to a
    // visible window.
    window.setWindowModality(Qt::ApplicationModal);
    window.showMaximized();
    window.raise();
    window.activateWindow();
    window.exec();
}

void KVReportServices::Register()
{
    KVServiceRegistry::Register(
        KVFrameworkServices::ImprimirAlertas, [](const TKVAlertList &list, const QString &reportTitle) {
            // The pictures and the document are locals, which is enough because Preview returns
            // only when the window has closed.
            const KVReportAlertList::TPictures pictures{KVRes::LoadImage(QStringLiteral("KV_TICKERROR16")),
                                                        KVRes::LoadImage(QStringLiteral("KV_TICKWARNING16"))};
            const TKVReportDocument doc = KVReportAlertList::Build(
                list, reportTitle, QDateTime::currentDateTime(), &pictures);
            TKVReport report(&doc);
            report.Preview();
        });
}
