/*
 * Asks for a target file, checks it and copies the open database to it. The constructor suggests a
 * name in the configured folder, PodeAvancar checks the name before the first page is left, and
 * Concluir runs the backup and then records its folder. A name already confirmed in the file
 * dialog is remembered, so the question about replacing it is not asked twice.
 */
#include "shell/ui/backup/zq_frm_backup_fazer.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_backup.h"

#include <QDir>
#include <QFileInfo>
TZQFrmBackupFazer::TZQFrmBackupFazer(QWidget *parent) : TZQFrmBackupArquivo(parent)
{
    setWindowTitle(QStringLiteral("Fazer Backup"));
    AdicionarPaginas(
        QStringLiteral("Fazer Backup"),
        QStringLiteral("Informe o nome do arquivo para ser gerado o  Backup"),
        QStringLiteral("Informe o nome do arquivo de Backup a ser gerado"),
        [this](const QString &current) {
            // The dialog opens in the folder of the name now in the box, with that file name
            // filled in.
            const QFileInfo fi(current);
            const QString escolhido = KVUserInterface::Current().SaveDialog(Lib().GetFilterBKDefault(),
                                                                            TZQAppInfo().DBInfo()->BKDefaultExtension(),
                                                                            fi.absolutePath(),
                                                                            windowTitle(),
                                                                            fi.fileName());
            // The file dialog asks before it gives an existing name.
            if (!escolhido.isEmpty())
                m_confirmadoNoDialogo = escolhido.trimmed();
            // The remembered copy is trimmed because Arquivo trims too, and PodeAvancar compares
            // the two. Changing the name by hand afterwards breaks the match and brings the
            // question back.
            return escolhido;
        },
        QStringLiteral("Clique no botão Concluir para gerar o backup"));

    QString folder = Lib().GetPasta();
    // No configured folder means the library's default one; the slash below is added only when
    // missing.
    if (folder.isEmpty())
        folder = TZQBackupLib::DefaultFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    SugerirArquivo(folder + Lib().GetNomeArquivoBackup());
}

bool TZQFrmBackupFazer::PodeAvancar(int page)
{
    if (page != 0)
        return true;
    const QString name = Arquivo();
    // Splits at the last slash: "/dados/bk/a.x" gives "/dados/bk" and "a.x". A name without a
    // slash gives an empty folder and is refused just below.
    const QString folder = name.contains(QLatin1Char('/')) ? name.left(name.lastIndexOf(QLatin1Char('/'))) : QString();
    const QString file = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (folder.isEmpty()) {
        Avisar(QStringLiteral("Informe a pasta onde o arquivo de Backup deve ser gerado"),
               QStringLiteral("Pasta Não Informada"));
        return false;
    }
    if (!TKVDirectory::Exists(folder)) {
        Avisar(QStringLiteral("O nome da pasta informada não existe.\"") + folder + QStringLiteral("\""),
               QStringLiteral("Pasta não existe"));
        return false;
    }
    if (!TKVFile::IsValidName(file)) {
        Avisar(QStringLiteral("O nome do arquivo é inválido.\"") + file + QStringLiteral("\""),
               QStringLiteral("Arquivo inválido"));
        return false;
    }
    const QString ext = TKVPath::GetExtension(file).trimmed();
    const QString valid = TZQAppInfo().DBInfo()->BKDefaultExtension();
    // The extension still has its dot, so one is put before the valid one. Case does not matter:
    // if "abc" is valid, ".ABC" passes.
    if (ext.compare(QLatin1Char('.') + valid, Qt::CaseInsensitive) != 0) {
        Avisar(QStringLiteral("A extensão informada é inválida(") + ext + QStringLiteral("). Extensão válida(.") +
                   valid + QStringLiteral(")."),
               QStringLiteral("Extensão inválida"));
        return false;
    }
    // An earlier backup under the typed name is replaced only when the user says so (the
    // file dialog has already asked for the name it gave).
    return name == m_confirmadoNoDialogo || KVUserInterface::PodeSubstituir(name);
}

QString TZQFrmBackupFazer::SubstituirPergunta(const QString &arquivo)
{
    return KVUserInterface::PerguntaSubstituir(arquivo);
}

void TZQFrmBackupFazer::Concluir()
{
    Trabalhando(true);
    const QString source = TKVApplication::GetInstance()->GetVar(KVAppVars::NomeBancoDados).toString();
    const QString target = Arquivo();
    try {
        TKVBackup backup(source, target);
        backup.Backup();
        // Set only once Backup has returned without an error, so both names stay empty after a
        // failed first try.
        m_nomeBancoDados = source;
        m_fileTarget = backup.GetFileTarget();
    } catch (const EKVError &e) {
        // The page and its buttons are restored before the message, and the wizard stays open for
        // another try.
        Trabalhando(false);
        Avisar(QStringLiteral("Erro ao gerar o Backup\r\n") + e.message(), QStringLiteral("Erro ao gerar Backup"));
        return;
    }
    Trabalhando(false);
    // The settings live in the database, which the backup closed: open it again for them.
    // (The main window opens it again afterwards, as after any backup.)
    try {
        if (TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default")))
            conn->Open();
        // Stores the folder actually used, with its closing slash: "/dados/bk/a.x" is recorded as
        // "/dados/bk/".
        Lib().SalvarDadosBackup(QFileInfo(m_fileTarget).absolutePath() + QLatin1Char('/'));
    } catch (const EKVError &e) {
        // The backup file already exists by now, so a failure to record it is only reported and
        // the wizard still ends with mrOk.
        Avisar(e.message(), QStringLiteral("Erro ao gerar Backup"));
    }
    done(KVModalResult::mrOk);
}
