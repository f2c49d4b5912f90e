#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_frm_main.h"
#include "framework/ui/kv_widget_user_interface.h"
#include "framework/ui/net/kv_web_ui.h"
#include "framework/ui/report/kv_report.h"
#include "shell/ui/zq_shell_database_views.h"
#include "shell/ui/zq_shell_navigation_views.h"
#include "shell/ui/zq_shell_options_views.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    KVWindows::SetDefaultFormatDate();

    TKVApplication *app = TKVApplication::GetInstance();
    app->SetProductName(QStringLiteral("DIOPS"));
    app->SetProductKey(QStringLiteral("foltra"));
    QApplication::setApplicationDisplayName(app->ProductName());

    // Core code reaches the user only through the installed door.
    KVUserInterface::Install(std::make_unique<TKVWidgetUserInterface>());
    TdmUIKV::Create();
    KVWebUI::Install();
    KVReportServices::Register();
    ZQShellDatabaseViews::Register();
    ZQShellNavigationViews::Register();
    ZQShellOptionsViews::Register();

    TKVFrmMain window;
    window.resize(1024, 700);
    window.show();
    const int rc = qapp.exec();
    TdmUIKV::Destroy();
    return rc;
}
