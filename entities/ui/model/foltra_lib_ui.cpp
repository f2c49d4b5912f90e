#include "entities/ui/model/foltra_lib_ui.h"

#include "entities/model/foltra_lib.h"
#include "framework/net/kv_net_mail.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/report/kv_report.h"

namespace TFOLTRALibUI {

void Install()
{
    KVServiceRegistry::Register<void(const TKVReportDocument &, const QString &)>(
        QString::fromLatin1(TFOLTRALib::ReportPreviewService), [](const TKVReportDocument &report, const QString &fileName) {
            TKVClientSmtp client;
            TKVReport preview(&report);
            preview.ClientSMTP = &client;
            preview.NomeArquivo = fileName;
            preview.Preview();
        });
}

} // namespace TFOLTRALibUI
