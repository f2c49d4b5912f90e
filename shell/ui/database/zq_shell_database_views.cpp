/*
 * Makes the database windows reachable by name, so that callers need no knowledge of their
 * classes. Register gives the view registry two window classes and the service registry three
 * functions. Each function builds its dialog on the heap, runs it modally and hands back a modal
 * result as an int.
 */
#include "shell/ui/database/zq_shell_database_views.h"

#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "database/shell_database_services.h"
#include "shell/ui/backup/zq_frm_backup_confirma.h"
#include "shell/ui/backup/zq_frm_backup_fazer.h"
#include "shell/ui/backup/zq_frm_backup_mensagem.h"
#include "shell/ui/backup/zq_frm_backup_restaurar.h"
#include "shell/ui/database/zq_frm_importa_db.h"
#include "shell/ui/database/zq_frm_manutencao_db.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QApplication>
#include <memory>

namespace ZQShellDatabaseViews {

namespace {
// A modal window the caller reads after it returns: kept alive past its close.
template <class T>
std::unique_ptr<T> criar()
{
    auto w = std::make_unique<T>(KVWindows::DialogOwner());
    return w;
}
} // namespace

void Register()
{
    KVViewRegistry::RegisterClass<TFrmImportaDB>(DiopsViews::TFrmImportaDB);
    KVViewRegistry::RegisterClass<TZQFrmManutencaoDB>(DiopsViews::TZQFrmManutencaoDB);
    KVServiceRegistry::Register(ShellDatabaseServices::MostrarGerarBackup, MostrarGerarBackup);
    KVServiceRegistry::Register(ShellDatabaseServices::MostrarRestaurarBackup, MostrarRestaurarBackup);
    KVServiceRegistry::Register(ShellDatabaseServices::MostrarBackupConfirma, MostrarBackupConfirma);
}

int MostrarGerarBackup()
{
    auto wizard = criar<TZQFrmBackupFazer>();
    // Whatever the wizard answers other than OK is reported as mrCancel, and the result window is
    // skipped.
    if (wizard->exec() != KVModalResult::mrOk)
        return KVModalResult::mrCancel;
    auto mensagem = criar<TZQFrmBackupMensagem>();
    // The wizard object outlives its exec, so the database name and target file are still readable
    // here.
    mensagem->SetArquivos(wizard->NomeBancoDados(), wizard->FileTarget());
    mensagem->exec();
    return KVModalResult::mrOk;
}

// The temporary pointer owns the dialog until exec has returned, then deletes it.
int MostrarRestaurarBackup() { return criar<TZQFrmBackupRestaurar>()->exec(); }

int MostrarBackupConfirma() { return criar<TZQFrmBackupConfirma>()->exec(); }

} // namespace ZQShellDatabaseViews
