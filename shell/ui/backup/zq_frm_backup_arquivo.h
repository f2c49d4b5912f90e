#pragma once
// A backup wizard of two pages: the backup file's name, then "Concluir", whose text
// gives way to a running bar while the backup or restore works.
#include "database/zq_backup_lib.h"
#include "shell/ui/backup/zq_frm_assistente.h"

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;

class TZQFrmBackupArquivo : public TZQFrmAssistente {
    Q_OBJECT
protected:
    explicit TZQFrmBackupArquivo(QWidget *parent = nullptr);

    // The file page (see AdicionarPaginaArquivo) and the page "Concluir" with its
    // description over the text "Clique em concluir"; shows the first page.
    void AdicionarPaginas(const QString &title,
                          const QString &description,
                          const QString &caption,
                          std::function<QString(const QString &current)> choose,
                          const QString &descriptionConcluir);
    // The name in the file box, without surrounding blanks.
    QString Arquivo() const;
    void SugerirArquivo(const QString &name);
    // While running, the buttons are off and the bar replaces the text of "Concluir".
    void Trabalhando(bool running);
    TZQBackupLib &Lib() { return m_lib; }

private:
    TZQBackupLib m_lib;
    QLineEdit *m_edtArquivo = nullptr;
    QLabel *m_lblConcluir = nullptr;
    QProgressBar *m_progress = nullptr;
};
