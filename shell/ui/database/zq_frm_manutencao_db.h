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
    QRadioButton *rbCompactar = nullptr;
    QRadioButton *rbReparar = nullptr;
    QLineEdit *edtBanco = nullptr;
    QPlainTextEdit *memo = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
protected Q_SLOTS:
    void btnOKClick() override;

private:
    bool executar();
    TKVFBEFix m_fix;
};
