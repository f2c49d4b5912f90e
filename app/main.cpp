#include "app/diops_registrations.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_translations.h"
#include "framework/ui/kv_widget_user_interface.h"
#include "framework/ui/kv_windows_widgets.h"
#include "shell/core/kv_instance_manager.h"
#include "database/foltra_db_template.h"
#include "database/foltra_model_dados.h"
#include "shell/ui/main/diops_main_view.h"
#include "shell/ui/main/frm_splash.h"

#include <QApplication>
#include <QSocketNotifier>
#include <memory>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// SIGTERM and SIGINT end the program as "Sair" would, without the questions: the
// database connection is closed first. The embedded engine catches both signals
// for itself and would otherwise keep the process alive.
int g_sinais[2] = {-1, -1};

void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_sinais[1], &c, 1);
}

std::unique_ptr<QSocketNotifier> instalarSinais()
{
    if (::pipe2(g_sinais, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    return std::make_unique<QSocketNotifier>(g_sinais[0], QSocketNotifier::Read);
}

} // namespace

int main(int argc, char *argv[])
{
    KVTranslations::PrepareSystemDates();
    QApplication qapp(argc, argv);
    // Qt's own texts in Portuguese before the first question ("Sim"/"Não").
    KVTranslations::Install();
    KVEnvironment::EnableMemoryLeakAlert();
    KVWindows::SetDefaultFormatDate();

    TKVApplication *app = TKVApplication::GetInstance();
    TKVDBConnection::GetInstance();
    {
        const TZQAppInfo info;
        app->SetProductName(info.AppName());
        app->SetProductKey(info.AppKeySTR());
    }
    QApplication::setApplicationDisplayName(app->ProductName());

    // Core code reaches the user only through the installed door.
    KVUserInterface::Install(std::make_unique<TKVWidgetUserInterface>());

    // Held for the whole run: the lock says this copy is the running one.
    TKVInstanceManager instancia(QCoreApplication::applicationFilePath());
    if (instancia.InstanceAlredyActive()) {
        const int resposta = KVWindows::MessageBox(instancia.GetMsgAlert(app->ProductName()), instancia.GetTitleAlert(),
                                                   KVMsg::YesNo | KVMsg::IconQuestion | KVMsg::DefButton2);
        if (resposta != KVMsg::IdYes) {
            instancia.ReloadInstance();
            return 0;
        }
    }

    // The engine starts while the windows are built, and opens an empty scratch database
    // once so that the operator's database opens about as fast as any later one.
    TKVDataEngineStart partidaDoBanco(FOLTRADBTemplate::ScratchBytes);

    DiopsRegistrations::Registrar();

    auto splash = std::make_unique<TfrmSplash>();
    splash->setAttribute(Qt::WA_DeleteOnClose, false);
    splash->show();
    qapp.processEvents();

    auto janela = std::make_unique<TMainView>();
    QObject::connect(&instancia, &TKVInstanceManager::ReloadRequested, janela.get(), [w = janela.get()] {
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        w->show();
        w->raise();
        w->activateWindow();
    });
    TdmUIKV::Create();
    Tdmdb2::Instance();
    // The engine puts in its own SIGINT and SIGTERM handlers when it starts, over any
    // there: ours go in once it has started.
    partidaDoBanco.Wait();
    try {
        TZQAppDBInfo::CheckEngine();
    } catch (const std::exception &) {
        // Reported when a database is opened.
    }
    auto sinais = instalarSinais();
    if (sinais)
        QObject::connect(sinais.get(), &QSocketNotifier::activated, janela.get(), [w = janela.get()] {
            char buffer[16];
            while (::read(g_sinais[0], buffer, sizeof buffer) > 0) {
            }
            w->FecharArquivo();
            QApplication::quit();
        });

    splash->hide();
    splash.reset();
    KVWindows::CheckAutoCreateFormsCount();

    janela->show();
    const int rc = qapp.exec();
    janela.reset();
    TdmUIKV::Destroy();
    return rc;
}
