#pragma once
// Asks for the operator's password at the regulator for one send. The password
// taken by OK stays in this window's memory only until Executar hands it to the caller.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

class TFrmSenhaANS : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmSenhaANS(QWidget *parent = nullptr);
    ~TFrmSenhaANS() override;

    // Shown modally: the password as typed after OK (letter case and inner blanks
    // kept), which the window then no longer holds; nothing after Cancelar, Esc or the
    // close box.
    std::optional<QString> Executar();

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
