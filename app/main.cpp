#include "app/diops_registrations.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_work_files.h"
#include "framework/system/kv_stop_signals.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_font_start.h"
#include "framework/ui/kv_translations.h"
#include "framework/ui/kv_widget_application.h"
#include "framework/ui/kv_widget_user_interface.h"
#include "framework/ui/kv_windows_widgets.h"
#include "shell/core/kv_instance_manager.h"
#include "database/foltra_db_template.h"
#include "database/foltra_model_dados.h"
#include "shell/ui/main/diops_main_view.h"
#include "shell/ui/main/frm_splash.h"

#include <QApplication>
#include <memory>
#include <optional>

int main(int argc, char *argv[])
{
    // Before anything holds a secret: a crash must not write the memory to a file.
    KVEnvironment::DesligarCoreDump();
    // Before any thread exists: the stop signals go to one thread of their own.
    KVStopSignals::Reservar();
    // The font configuration loads while the program connects to the display.
    TKVFontConfigStart partidaDasFontes;
    KVTranslations::PrepareSystemDates();
    TKVWidgetApplication qapp(argc, argv);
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
    // Every title bar shows its window's own caption: the main window's already names the
    // product, and the platform would add the name once more after it.
    QApplication::setApplicationDisplayName(QString());

    // Core code reaches the user only through the installed door.
    KVUserInterface::Install(std::make_unique<TKVWidgetUserInterface>());

    // SIGTERM and SIGINT end the program from the first question on, as from any other
    // window (the handlers go in once more after the engine has started).
    KVStopSignals::Install();

    // Held for the whole run: the lock says this copy is the running one.
    TKVInstanceManager instancia(QCoreApplication::applicationFilePath());
    if (instancia.InstanceAlredyActive()) {
        const int resposta = KVWindows::MessageBox(instancia.GetMsgAlert(app->ProductName()),
                                                   instancia.GetTitleAlert(),
                                                   KVMsg::YesNo | KVMsg::IconQuestion | KVMsg::DefButton2);
        // Asked to end while the question was up: the running copy is left alone.
        if (KVEnvironment::EncerramentoPedido())
            return 0;
        if (resposta != KVMsg::IdYes) {
            instancia.ReloadInstance();
            return 0;
        }
    }

    // What a run that was killed left (a backup's partial file, a restore's expansion),
    // wherever it was written.
    KVArquivosDeTrabalho::LimparDeixados();

    DiopsRegistrations::Registrar();

    partidaDasFontes.Wait();
    auto splash = std::make_unique<TfrmSplash>();
    splash->MostrarDesenhado();

    // The skin before the main window: its widgets are polished once, in its colours,
    // instead of once more when the skin came after them.
    TdmUIKV::Create();
    auto janela = std::make_unique<TMainView>();
    QObject::connect(&instancia, &TKVInstanceManager::ReloadRequested, janela.get(), [w = janela.get()] {
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        w->show();
        w->raise();
        w->activateWindow();
    });
    Tdmdb2::Instance();

    splash->hide();
    splash.reset();
    KVWindows::CheckAutoCreateFormsCount();

    // The engine starts in a thread of its own while the main window is shown and drawn,
    // and opens an empty scratch database once so that the operator's database opens
    // about as fast as any later one. Started earlier, it slowed the building of the
    // windows (both threads load libraries and map memory); nothing needs it before the
    // first activation, which waits for it.
    std::optional<TKVDataEngineStart> partidaDoBanco;
    janela->AntesDaPrimeiraAtivacao([&partidaDoBanco] {
        // The engine puts in its own SIGINT and SIGTERM handlers when it starts, over
        // ours: they go in again once it has started.
        partidaDoBanco->Wait();
        try {
            TZQAppDBInfo::CheckEngine();
        } catch (const std::exception &) {
            // Reported when a database is opened.
        }
        // SIGTERM and SIGINT end the program as "Sair" would, without the questions, from
        // whatever loop runs when they come (a message box, a progress window).
        KVStopSignals::Install();
    });
    partidaDoBanco.emplace(FOLTRADBTemplate::ScratchBytes);

    janela->show();
    const int rc = qapp.exec();
    // The database is closed before anything else goes.
    janela->FecharArquivo();
    janela.reset();
    TdmUIKV::Destroy();
    return rc;
}
