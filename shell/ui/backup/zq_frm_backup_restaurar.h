#pragma once
// Wizard "Restaurar Backup": the backup file, then its restore over the open database.
#include "shell/ui/backup/zq_frm_backup_arquivo.h"

class TZQFrmBackupRestaurar : public TZQFrmBackupArquivo {
    Q_OBJECT
public:
    explicit TZQFrmBackupRestaurar(QWidget *parent = nullptr);

protected:
    bool PodeAvancar(int page) override;
    void Concluir() override;
};
