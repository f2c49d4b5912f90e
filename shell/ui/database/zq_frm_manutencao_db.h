#pragma once
// Window "Manutenção de Banco de Dados": compaction or repair of a database file.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "database/kv_data_fbe_fix.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class TZQFrmManutencaoDB : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TZQFrmManutencaoDB(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
protected Q_SLOTS:
    void btnOKClick() override;

private:
    bool executar();
    TKVFBEFix m_fix;
    QRadioButton *m_rbCompactar = nullptr;
    QRadioButton *m_rbReparar = nullptr;
    QLineEdit *m_edtBanco = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};
