#pragma once
// Options page "Servidor Proxy": whether the program reaches the internet through a
// proxy, and its server, port, user and password. Docked in the options dialog and
// in the proxy dialog of the send windows.
#include "entities/ui/registration/zq_frm_opcao_pagina.h"

class QCheckBox;
class QLineEdit;

class TZQFrmOpcaoProxy : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TZQFrmOpcaoProxy(QWidget *parent = nullptr);

    // The focus on the choice that turns the proxy on, where a dialog showing the page starts.
    void FocarAtivacao();

protected:
    void FormShow() override;

private:
    void habilitar();

    QCheckBox *m_chkAtivarProxy = nullptr;
    QLineEdit *m_edtServidor = nullptr;
    QLineEdit *m_edtPorta = nullptr;
    QLineEdit *m_edtUsuario = nullptr;
    QLineEdit *m_edtSenha = nullptr;
};
