#include "transmission/ui/password/frm_senha_ans.h"

#include "entities/model/foltra_lib.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_res.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFrmSenhaANS::TFrmSenhaANS(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setWindowTitle(QStringLiteral("Senha junto a ANS"));
    SetImageHeader(QStringLiteral("KV_Lock32"));
    SetTextHeader(QStringLiteral("- Deverá ser informada \"<b>Senha TXT</b>\" da OPERADORA. NÃO utilizar a senha de "
                                 "acesso a área restrita (Senha CPF)."));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("Digite sua senha junto a ANS:"), ClientArea()));
    edtSenha = new QLineEdit(ClientArea());
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    layout->addWidget(edtSenha);
    chkMostrarSenha = new QCheckBox(QStringLiteral("&Mostrar caracteres da senha ao digitá-los "), ClientArea());
    chkMostrarSenha->setObjectName(QStringLiteral("chkMostrarSenha"));
    layout->addWidget(chkMostrarSenha);
    auto *aviso = new QHBoxLayout;
    imgAviso = new QLabel(ClientArea());
    imgAviso->setObjectName(QStringLiteral("imgAviso"));
    aviso->addWidget(imgAviso);
    aviso->addWidget(new QLabel(QStringLiteral("- As Senhas na ANS fazem distinção entre letras Maiúsculas e Minúsculas"),
                                ClientArea()),
                     1);
    layout->addLayout(aviso);
    lblEsqueciSenha = new QLabel(QStringLiteral("<a href=\"#\">Esqueci a senha</a>"), ClientArea());
    lblEsqueciSenha->setObjectName(QStringLiteral("lblEsqueciSenha"));
    layout->addWidget(lblEsqueciSenha);
    layout->addStretch(1);
    resize(470, 300);

    connect(chkMostrarSenha, &QCheckBox::toggled, this, [this](bool mostrar) {
        edtSenha->setEchoMode(mostrar ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(lblEsqueciSenha, &QLabel::linkActivated, this, [] {
        try {
            TKVWeb::OpenURL(TFOLTRALib::GetURL(130));
        } catch (const EKVError &e) {
            KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        }
    });
}

TFrmSenhaANS::~TFrmSenhaANS()
{
    // Overwritten before the memory goes back.
    m_senha.fill(QLatin1Char(' '));
}

void TFrmSenhaANS::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    imgAviso->setPixmap(KVRes::LoadIcon(QStringLiteral("KV_Warning16")).pixmap(16, 16));
    edtSenha->setFocus();
}

void TFrmSenhaANS::btnOKClick()
{
    if (KVString::Trim(edtSenha->text()).isEmpty()) {
        KVUserInterface::Current().MessageBox(QStringLiteral("Informe a senha."), QStringLiteral("Atenção"),
                                              KVMsg::OK | KVMsg::IconWarning);
        edtSenha->setFocus();
        return;
    }
    m_senha = edtSenha->text();
    TKVfrmDialogWH::btnOKClick();
}
