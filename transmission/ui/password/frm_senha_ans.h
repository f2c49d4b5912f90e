#pragma once
// Asks for the operator's password at the regulator for one send. The password
// stays in this window's memory only; the caller reads it (property "Senha")
// as soon as the modal run returns OK.
#include "framework/ui/kv_frm_dialog_wh.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TFrmSenhaANS : public TKVfrmDialogWH {
    Q_OBJECT
    Q_PROPERTY(QString Senha READ GetSenha)
public:
    explicit TFrmSenhaANS(QWidget *parent = nullptr);
    ~TFrmSenhaANS() override;

    // The text as typed (letter case and inner blanks kept).
    QString GetSenha() const { return m_senha; }

protected:
    void showEvent(QShowEvent *event) override;
    // Enter in the password box is OK, as in any password prompt.
    bool FormKeyDown(QKeyEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QString m_senha;

    QLineEdit *m_edtSenha = nullptr;
    QCheckBox *m_chkMostrarSenha = nullptr;
    QLabel *m_imgAviso = nullptr;
    QLabel *m_lblEsqueciSenha = nullptr;
};
