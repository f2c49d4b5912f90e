/*
 * Builds the two pages that the backup wizards share and swaps the last page's text for a running
 * bar while work goes on. A descendant calls AdicionarPaginas once, before Arquivo, SugerirArquivo
 * or Trabalhando, because the widgets these use are null until then.
 */
#include "shell/ui/backup/zq_frm_backup_arquivo.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <utility>

using namespace Qt::StringLiterals;

TZQFrmBackupArquivo::TZQFrmBackupArquivo(QWidget *parent) : TZQFrmAssistente(parent) {}

void TZQFrmBackupArquivo::AdicionarPaginas(const QString &title,
                                           const QString &description,
                                           const QString &caption,
                                           std::function<QString(const QString &current)> choose,
                                           const QString &descriptionConcluir)
{
    m_edtArquivo = AdicionarPaginaArquivo(title, description, caption, std::move(choose));
    m_edtArquivo->setObjectName(u"edtArquivo"_s);
    // Made before the page, since AdicionarPaginaConcluir takes the bar to place it with the text.
    m_progress = NovaBarraAguarde();
    m_lblConcluir = AdicionarPaginaConcluir(descriptionConcluir, QStringLiteral("Clique em concluir"), m_progress);
    IrPara(0);
}

QString TZQFrmBackupArquivo::Arquivo() const { return m_edtArquivo->text().trimmed(); }

void TZQFrmBackupArquivo::SugerirArquivo(const QString &name)
{
    m_edtArquivo->setText(name);
    m_edtArquivo->setFocus();
}

void TZQFrmBackupArquivo::Trabalhando(bool running)
{
    if (running) {
        Executando(true);
        m_lblConcluir->hide();
        m_progress->show();
    } else {
        // Back on the page after a failure: its text again where the bar was.
        m_progress->hide();
        m_lblConcluir->show();
        // The buttons come back last, once the page shows its text again.
        Executando(false);
    }
}
