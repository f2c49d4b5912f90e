#include "shell/ui/backup/zq_frm_backup_restaurar.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_backup.h"

namespace {
QString quoted(const QString &s) { return QStringLiteral("\"") + s + QStringLiteral("\""); }
} // namespace

TZQFrmBackupRestaurar::TZQFrmBackupRestaurar(QWidget *parent) : TZQFrmBackupArquivo(parent)
{
    setWindowTitle(QStringLiteral("Restaurar Backup"));
    AdicionarPaginas(
        QStringLiteral("Restaurar Backup"),
        QStringLiteral("Escolha o nome do arquivo de Backup a ser Restaurado"),
        QStringLiteral("Nome do arquivo"),
        [this](const QString &) {
            return KVUserInterface::Current().OpenDialog(Lib().GetFilterBKDialog(),
                                                         TZQAppInfo().DBInfo()->BKDefaultExtension(),
                                                         Lib().GetPasta(),
                                                         windowTitle(),
                                                         QString());
        },
        QStringLiteral("Clique no botão Concluir para restaurar o backup"));
}

bool TZQFrmBackupRestaurar::PodeAvancar(int page)
{
    if (page != 0)
        return true;
    const QString name = Arquivo();
    if (name.isEmpty()) {
        Avisar(QStringLiteral("O Nome do arquivo de Backup não foi informado."),
               QStringLiteral("Arquivo não informado"));
        return false;
    }
    const QStringList exts = TZQAppInfo().DBInfo()->BKExtensionList();
    bool valid = false;
    for (const QString &e : exts)
        valid = valid || TKVPath::GetExtension(name).compare(QLatin1Char('.') + e, Qt::CaseInsensitive) == 0;
    if (!valid) {
        Avisar(QStringLiteral("O arquivo ") + quoted(name) +
                   QStringLiteral(" não possui uma extensão válida para arquivos de backup. Extensão válida.") +
                   quoted(exts.isEmpty() ? QString() : exts.last()),
               QStringLiteral("Arquivo não encontrado"));
        return false;
    }
    if (!TKVFile::Exists(name)) {
        Avisar(QStringLiteral("O Nome do arquivo não existe. ") + quoted(name), QStringLiteral("Arquivo inexistente"));
        return false;
    }
    // A file that is no backup of the program (one of the engine's own tool) is said here,
    // before the question about replacing the database.
    if (const QString alheio = TKVBackup::ForeignBackupText(name); !alheio.isEmpty()) {
        Avisar(alheio, QStringLiteral("Arquivo não é um backup do ") + TZQAppInfo().AppName());
        return false;
    }
    return true;
}

void TZQFrmBackupRestaurar::Concluir()
{
    const QString database = TKVApplication::GetInstance()->GetVar(KVAppVars::NomeBancoDados).toString();
    const QString backupFile = Arquivo();
    // The open database is replaced as a whole: only after the user says so.
    if (KVUserInterface::Current().MessageBox(TKVBackup::RestoreQuestion(backupFile, database),
                                              QStringLiteral("Restaurar Backup"),
                                              KVMsg::YesNo | KVMsg::IconQuestion | KVMsg::DefButton2) != KVMsg::IdYes)
        return;
    Trabalhando(true);
    QString error;
    try {
        TKVBackup(backupFile, database).Restore();
    } catch (const EKVError &e) {
        error = e.message();
    }
    Trabalhando(false);
    if (!error.isEmpty()) {
        Avisar(error, QStringLiteral("Erro ao Restaurar Backup"));
        return;
    }
    // The restored database knows the backup it came from (the main window opens it
    // again afterwards, as after any restore).
    try {
        if (TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default"))) {
            conn->Open();
            Lib().RegistrarBackupRestaurado(backupFile);
        }
    } catch (const EKVError &) {
        // Only the reminder's date: the restore itself is done and is said below.
    }
    // Done as asked: told as information, not as a warning.
    KVUserInterface::Current().MessageBox(
        QStringLiteral("O arquivo de backup foi restaurado com sucesso.\r\n\r\nBackup: ") + backupFile +
            QStringLiteral("\r\n\r\nRestaurado: ") + database,
        QStringLiteral("Backup Restaurado"),
        KVMsg::OK | KVMsg::IconInformation);
    done(KVModalResult::mrOk);
}
