#include "transmission/ui/proxy/zq_frm_opcao_proxy.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TZQFrmOpcaoProxy::TZQFrmOpcaoProxy(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    chkAtivarProxy = CheckBox(QStringLiteral("Ativar Proxy"), QStringLiteral("UtilizarProxy"));
    auto *form = new QFormLayout;
    edtServidor = Edit(QStringLiteral("ProxyServidor"));
    edtPorta = Edit(QStringLiteral("ProxyPorta"));
    edtUsuario = Edit(QStringLiteral("ProxyUsuario"));
    edtSenha = Edit(QStringLiteral("ProxySenha"));
    form->addRow(QStringLiteral("Servidor"), edtServidor);
    form->addRow(QStringLiteral("Porta"), edtPorta);
    form->addRow(QStringLiteral("Usuário"), edtUsuario);
    form->addRow(QStringLiteral("Senha"), edtSenha);
    layout->addWidget(chkAtivarProxy);
    layout->addLayout(form);
    layout->addStretch(1);
    connect(chkAtivarProxy, &QCheckBox::toggled, this, &TZQFrmOpcaoProxy::habilitar);
}

void TZQFrmOpcaoProxy::FormShow() { habilitar(); }

void TZQFrmOpcaoProxy::habilitar()
{
    for (QLineEdit *e : {edtServidor, edtPorta, edtUsuario, edtSenha})
        e->setEnabled(chkAtivarProxy->isChecked());
}
