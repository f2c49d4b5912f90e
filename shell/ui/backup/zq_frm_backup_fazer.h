#pragma once
// Wizard "Fazer Backup": the backup file name, then the backup of the open database.
#include "database/zq_backup_lib.h"
#include "shell/ui/backup/zq_frm_assistente.h"

class QLabel;
class QLineEdit;
class QProgressBar;

class TZQFrmBackupFazer : public TZQFrmAssistente {
    Q_OBJECT
public:
    explicit TZQFrmBackupFazer(QWidget *parent = nullptr);
    QString NomeBancoDados() const { return m_nomeBancoDados; }
    QString FileTarget() const { return m_fileTarget; }
    QLineEdit *edtArquivo = nullptr;

protected:
    bool PodeAvancar(int page) override;
    void Concluir() override;

private:
    TZQBackupLib m_lib;
    QLabel *m_lblConcluir = nullptr;
    QProgressBar *m_progress = nullptr;
    QString m_nomeBancoDados;
    QString m_fileTarget;
};
