#pragma once
// Options page "Servidor Proxy": whether the program reaches the internet through a
// proxy, and its server, port, user and password.
#include "shell/ui/options/zq_frm_opcao.h"

class QLineEdit;

class TZQFrmOpcaoProxy : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TZQFrmOpcaoProxy(QWidget *parent = nullptr);

    QCheckBox *chkAtivarProxy = nullptr;
    QLineEdit *edtServidor = nullptr;
    QLineEdit *edtPorta = nullptr;
    QLineEdit *edtUsuario = nullptr;
    QLineEdit *edtSenha = nullptr;

protected:
    void FormShow() override;

private:
    void habilitar();
};
