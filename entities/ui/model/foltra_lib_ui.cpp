/*
 * Plugs the report preview window into the service registry under ReportPreview, so code that
 * looks the service up there can open the window without depending on it.
 */
#include "entities/ui/model/foltra_lib_ui.h"

#include "entities/model/entities_services.h"
#include "framework/net/kv_net_mail.h"
#include "framework/ui/report/kv_report.h"

namespace TFOLTRALibUI {

void Install()
{
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [](const TKVReportDocument &report, const QString &fileName) {
                                    // Client and preview are locals of one call, so no preview
                                    // inherits another's settings.
                                    TKVClientSmtp client;
                                    TKVReport preview(&report);
                                    preview.ClientSMTP = &client;
                                    preview.NomeArquivo = fileName;
                                    preview.Preview();
                                });
}

} // namespace TFOLTRALibUI
