#pragma once
// Wizard "Restaurar Backup": the backup file, then its restore over the open database.
#include "database/zq_backup_lib.h"
#include "shell/ui/backup/zq_frm_assistente.h"

class QLabel;
class QLineEdit;
class QProgressBar;

class TZQFrmBackupRestaurar : public TZQFrmAssistente {
    Q_OBJECT
public:
    explicit TZQFrmBackupRestaurar(QWidget *parent = nullptr);
    QLineEdit *edtArquivo = nullptr;

protected:
    bool PodeAvancar(int page) override;
    void Concluir() override;

private:
    TZQBackupLib m_lib;
    QLabel *m_lblConcluir = nullptr;
    QProgressBar *m_progress = nullptr;
};
