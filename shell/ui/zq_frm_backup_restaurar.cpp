/*
 * Restores a backup through a wizard of two pages, the first to choose the file and the second to
 * run the restore. PodeAvancar guards the way out of the first page, and Concluir then reads the
 * same field again and hands the file to TKVBackup. Messages go through the user interface
 * service, and the window closes with mrOk only after a successful restore.
 */
#include "shell/ui/zq_frm_backup_restaurar.h"

#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "shell/database/kv_backup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shared by the error and success messages of this window, so they have the same button and icon.
int warn(const QString &text, const QString &caption)
{
    return KVUserInterface::Current().MessageBox(text, caption, KVMsg::OK | KVMsg::IconWarning);
}
QString quoted(const QString &s) { return QStringLiteral("\"") + s + QStringLiteral("\""); }
} // namespace

TZQFrmBackupRestaurar::TZQFrmBackupRestaurar(QWidget *parent) : TZQFrmAssistente(parent)
{
    setWindowTitle(QStringLiteral("Restaurar Backup"));
    QWidget *p1 = AdicionarPagina(QStringLiteral("Restaurar Backup"),
                                  QStringLiteral("Escolha o nome do arquivo de Backup a ser Restaurado"));
    auto *l1 = new QVBoxLayout(p1);
    l1->addWidget(new QLabel(QStringLiteral("Nome do arquivo"), p1));
    auto *row = new QHBoxLayout;
    edtArquivo = new QLineEdit(p1);
    auto *browse = new QPushButton(QStringLiteral("..."), p1);
    row->addWidget(edtArquivo, 1);
    row->addWidget(browse);
    l1->addLayout(row);
    l1->addStretch(1);
    QWidget *p2 = AdicionarPagina(QStringLiteral("Concluir"), QStringLiteral("Clique no botão Concluir para importar os dados"));
    auto *l2 = new QVBoxLayout(p2);
    m_lblConcluir = new QLabel(QStringLiteral("Clique em concluir"), p2);
    m_progress = new QProgressBar(p2);
    // A range of 0 to 0 makes the bar a busy indicator, as no percentage is shown during a
    // restore.
    m_progress->setRange(0, 0);
    m_progress->setFormat(QStringLiteral("Aguarde..."));
    m_progress->hide();
    l2->addWidget(m_lblConcluir);
    l2->addWidget(m_progress);
    l2->addStretch(1);
    // Called after both pages have been added, so the wizard opens on the file page.
    IrPara(0);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString name = KVUserInterface::Current().OpenDialog(
            m_lib.GetFilterBKDialog(), TZQAppInfo().DBInfo()->BKDefaultExtension(), m_lib.GetPasta(), windowTitle(),
            QString());
        // An empty name leaves the path already in the field untouched.
        if (!name.isEmpty())
            edtArquivo->setText(name);
    });
}

// Only page 0 has conditions. They run from cheap to costly, and the first failure shows its own
// message and keeps the user on the page: empty name, wrong extension, file not found.
bool TZQFrmBackupRestaurar::PodeAvancar(int page)
{
    if (page != 0)
        return true;
    const QString name = edtArquivo->text().trimmed();
    if (name.isEmpty()) {
        warn(QStringLiteral("O Nome do arquivo de Backup não foi informado."), QStringLiteral("Arquivo não informado"));
        return false;
    }
    const QStringList exts = TZQAppInfo().DBInfo()->BKExtensionList();
    bool valid = false;
    // The listed extensions carry no dot, so one is added before comparing, and case is ignored:
    // an entry "abc" accepts "copy.ABC". With an empty list no file passes.
    for (const QString &e : exts)
        valid = valid || TKVPath::GetExtension(name).compare(QLatin1Char('.') + e, Qt::CaseInsensitive) == 0;
    if (!valid) {
        // The message names just the last extension of the list, or an empty pair of quotes when
        // the list is empty.
        warn(QStringLiteral("O arquivo ") + quoted(name) +
                 QStringLiteral(" não possui uma extensão válida para arquivos de backup. Extensão válida.") +
                 quoted(exts.isEmpty() ? QString() : exts.last()),
             QStringLiteral("Arquivo não encontrado"));
        return false;
    }
    if (!TKVFile::Exists(name)) {
        warn(QStringLiteral("O Nome do arquivo não existe. ") + quoted(name), QStringLiteral("Arquivo inexistente"));
        return false;
    }
    return true;
}

void TZQFrmBackupRestaurar::Concluir()
{
    // Blocks the wizard buttons during the restore; the matching call with false comes before any
    // message is shown.
    Executando(true);
    m_lblConcluir->hide();
    m_progress->show();
    const QString database = TKVApplication::GetInstance()->GetVar(QStringLiteral("nome_banco_dados")).toString();
    // Trimmed as in PodeAvancar, so the restored path is the one that was checked.
    const QString backupFile = edtArquivo->text().trimmed();
    QString error;
    try {
        TKVBackup(backupFile, database).Restore();
    } catch (const EKVError &e) {
        // The message is kept instead of shown here, so that the bar is hidden and the buttons are
        // back before the box opens.
        error = e.message();
    }
    m_progress->hide();
    Executando(false);
    if (!error.isEmpty()) {
        warn(error, QStringLiteral("Erro ao Restaurar Backup"));
        // The window stays open after a failure, so another file can be chosen.
        return;
    }
    warn(QStringLiteral("O arquivo de backup foi restaurado com sucesso.\r\n\r\nBackup: ") + backupFile +
             QStringLiteral("\r\n\r\nRestaurado: ") + database,
         QStringLiteral("Backup Restaurado"));
    done(KVModalResult::mrOk);
}
