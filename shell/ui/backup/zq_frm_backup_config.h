#pragma once
// "Configurações do Backup": the operator's reminder, its interval and dates, the
// default folder and the last backup, over the operator's row of BackupConfig.
#include "framework/ui/kv_frm_dialog.h"
#include "database/zq_backup_lib.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

class TZQFrmBackupConfig : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TZQFrmBackupConfig(QWidget *parent = nullptr);

    // The row as edited so far.
    const TZQBackupConfig &Config() const { return m_config; }

    // The folder picker of the browse button; replaced by tests.
    std::function<QString(const QString &current)> SelecionarPasta;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    bool automatico() const;
    void aplicarRegraAutomatico();
    void recalcularPrevista();
    void mostrar();
    TZQBackupLib m_lib;
    TZQBackupConfig m_config;
    QCheckBox *m_chkAutomatico = nullptr;
    QSpinBox *m_edtDias = nullptr;
    QDateEdit *m_edtDataBase = nullptr;
    QLineEdit *m_edtDataPrevista = nullptr;
    QLineEdit *m_edtPasta = nullptr;
    QLineEdit *m_edtDataUltimo = nullptr;
    QLineEdit *m_edtHoraUltimo = nullptr;
};
