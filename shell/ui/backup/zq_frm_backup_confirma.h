#pragma once
// "Backup Automático": the reminder shown when the program is left and a backup is
// due: back up now, ask again in some days, or stop reminding.
#include "framework/ui/kv_frm_dialog.h"
#include "database/zq_backup_lib.h"

#include <QDate>
#include <functional>

class QLabel;
class QRadioButton;
class QSpinBox;

class TZQFrmBackupConfirma : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TZQFrmBackupConfirma(QWidget *parent = nullptr);

    // "Fazer agora" runs this and goes on only when it answers OK; by default the
    // backup wizard, shown modally. Replaced by tests.
    std::function<int()> FazerBackup;

    // "%DIAS%" of the text: the count followed by " dia" or " dias".
    static QString TextoDias(qint64 dias);

    QDate DtUltimoBackup() const { return m_dtUltimoBackup; }
    qint64 QtdDiasUltimoBackup() const { return m_qtdDiasUltimoBackup; }

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void opcaoAlterada();
    TZQBackupLib m_lib;
    QDate m_dtUltimoBackup;
    qint64 m_qtdDiasUltimoBackup = 0;
    QLabel *m_lblUltimoBackup = nullptr;
    QLabel *m_lblAviso = nullptr;
    QRadioButton *m_rbFazerAgora = nullptr;
    QRadioButton *m_rbFazerDepois = nullptr;
    QRadioButton *m_rbNaoSolicitar = nullptr;
    QSpinBox *m_edtDias = nullptr;
};
