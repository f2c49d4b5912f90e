#include "transmission/ui/proxy/zq_frm_opcao_proxy.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TZQFrmOpcaoProxy::TZQFrmOpcaoProxy(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    chkAtivarProxy = CheckBox(QStringLiteral("Ativar Proxy"), QStringLiteral("UtilizarProxy"));
    chkAtivarProxy->setObjectName(QStringLiteral("chkAtivarProxy"));
    auto *form = new QFormLayout;
    edtServidor = Edit(QStringLiteral("ProxyServidor"));
    edtServidor->setObjectName(QStringLiteral("edtServidor"));
    edtPorta = Edit(QStringLiteral("ProxyPorta"));
    edtPorta->setObjectName(QStringLiteral("edtPorta"));
    edtUsuario = Edit(QStringLiteral("ProxyUsuario"));
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtSenha = Edit(QStringLiteral("ProxySenha"));
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    form->addRow(QStringLiteral("Servidor"), edtServidor);
    form->addRow(QStringLiteral("Porta"), edtPorta);
    form->addRow(QStringLiteral("Usuário"), edtUsuario);
    form->addRow(QStringLiteral("Senha"), edtSenha);
    layout->addWidget(chkAtivarProxy);
    layout->addLayout(form);
    layout->addStretch(1);
    connect(chkAtivarProxy, &QCheckBox::toggled, this, &TZQFrmOpcaoProxy::habilitar);
}

void TZQFrmOpcaoProxy::FocarAtivacao()
{
    chkAtivarProxy->setFocus();
}

void TZQFrmOpcaoProxy::FormShow() { habilitar(); }

void TZQFrmOpcaoProxy::habilitar()
{
    for (QLineEdit *e : {edtServidor, edtPorta, edtUsuario, edtSenha})
        e->setEnabled(chkAtivarProxy->isChecked());
}
