/*
 * Builds the proxy page with the inherited CheckBox and Edit helpers, each given a name such as
 * ProxyServidor, and lets the four fields be edited only while the proxy choice is checked. The
 * same routine runs on a toggle and when the page is shown, so both paths end in the same state.
 */
#include "transmission/ui/proxy/zq_frm_opcao_proxy.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TZQFrmOpcaoProxy::TZQFrmOpcaoProxy(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_chkAtivarProxy = CheckBox(QStringLiteral("Ativar Proxy"), QStringLiteral("UtilizarProxy"));
    m_chkAtivarProxy->setObjectName(QStringLiteral("chkAtivarProxy"));
    auto *form = new QFormLayout;
    m_edtServidor = Edit(QStringLiteral("ProxyServidor"));
    m_edtServidor->setObjectName(QStringLiteral("edtServidor"));
    m_edtPorta = Edit(QStringLiteral("ProxyPorta"));
    m_edtPorta->setObjectName(QStringLiteral("edtPorta"));
    m_edtUsuario = Edit(QStringLiteral("ProxyUsuario"));
    m_edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    m_edtSenha = Edit(QStringLiteral("ProxySenha"));
    m_edtSenha->setObjectName(QStringLiteral("edtSenha"));
    form->addRow(QStringLiteral("Servidor"), m_edtServidor);
    form->addRow(QStringLiteral("Porta"), m_edtPorta);
    form->addRow(QStringLiteral("Usuário"), m_edtUsuario);
    form->addRow(QStringLiteral("Senha"), m_edtSenha);
    layout->addWidget(m_chkAtivarProxy);
    layout->addLayout(form);
    layout->addStretch(1);
    // toggled fires on a change of state, whether the user or code made it, but not when the box
    // is set to the state it already has.
    connect(m_chkAtivarProxy, &QCheckBox::toggled, this, &TZQFrmOpcaoProxy::habilitar);
}

void TZQFrmOpcaoProxy::FocarAtivacao() { m_chkAtivarProxy->setFocus(); }

// A box that starts unchecked and stays so emits no toggled; without this call the fields would
// keep the state they were created in.
void TZQFrmOpcaoProxy::FormShow() { habilitar(); }

void TZQFrmOpcaoProxy::habilitar()
{
    // Disabling a field keeps its text, so turning the proxy off and on again loses nothing typed.
    for (QLineEdit *e : {m_edtServidor, m_edtPorta, m_edtUsuario, m_edtSenha})
        e->setEnabled(m_chkAtivarProxy->isChecked());
}
