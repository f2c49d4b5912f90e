#pragma once
// Wizard "Fazer Backup": the backup file name, then the backup of the open database.
#include "shell/ui/backup/zq_frm_backup_arquivo.h"

class TZQFrmBackupFazer : public TZQFrmBackupArquivo {
    Q_OBJECT
public:
    explicit TZQFrmBackupFazer(QWidget *parent = nullptr);
    QString NomeBancoDados() const { return m_nomeBancoDados; }
    QString FileTarget() const { return m_fileTarget; }
    // The question before an existing backup is replaced by one of the typed name.
    static QString SubstituirPergunta(const QString &arquivo);

protected:
    bool PodeAvancar(int page) override;
    void Concluir() override;

private:
    QString m_nomeBancoDados;
    QString m_fileTarget;
    QString m_confirmadoNoDialogo;
};
