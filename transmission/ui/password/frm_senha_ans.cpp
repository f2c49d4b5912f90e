/*
 * Prompts for the password and hands it over once. Executar runs the window modally; btnOKClick,
 * reached by the button or by Enter in the box, refuses a blank entry and otherwise copies the
 * text to m_senha before the base class finishes the OK. Executar then moves m_senha out to the
 * caller. Any other way of closing gives an empty optional.
 */
#include "transmission/ui/password/frm_senha_ans.h"

#include "entities/model/foltra_lib.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_res.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

TFrmSenhaANS::TFrmSenhaANS(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setWindowTitle(QStringLiteral("Senha junto a ANS"));
    SetImageHeader(QStringLiteral("KV_Lock32"));
    SetTextHeader(QStringLiteral("- Deverá ser informada \"<b>Senha TXT</b>\" da OPERADORA. NÃO utilizar a senha de "
                                 "acesso a área restrita (Senha CPF)."));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("Digite sua senha junto a ANS:"), ClientArea()));
    m_edtSenha = new QLineEdit(ClientArea());
    m_edtSenha->setObjectName(QStringLiteral("edtSenha"));
    m_edtSenha->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_edtSenha);
    m_chkMostrarSenha = new QCheckBox(QStringLiteral("&Mostrar caracteres da senha ao digitá-los "), ClientArea());
    m_chkMostrarSenha->setObjectName(QStringLiteral("chkMostrarSenha"));
    layout->addWidget(m_chkMostrarSenha);
    auto *aviso = new QHBoxLayout;
    m_imgAviso = new QLabel(ClientArea());
    m_imgAviso->setObjectName(QStringLiteral("imgAviso"));
    aviso->addWidget(m_imgAviso);
    aviso->addWidget(
        new QLabel(QStringLiteral("- As Senhas na ANS fazem distinção entre letras Maiúsculas e Minúsculas"),
                   ClientArea()),
        1);
    layout->addLayout(aviso);
    m_lblEsqueciSenha = new QLabel(QStringLiteral("<a href=\"#\">Esqueci a senha</a>"), ClientArea());
    m_lblEsqueciSenha->setObjectName(QStringLiteral("lblEsqueciSenha"));
    layout->addWidget(m_lblEsqueciSenha);
    layout->addStretch(1);
    resize(470, 300);

    connect(m_chkMostrarSenha, &QCheckBox::toggled, this, [this](bool mostrar) {
        // Only the display changes; the text typed so far is kept.
        m_edtSenha->setEchoMode(mostrar ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(m_lblEsqueciSenha, &QLabel::linkActivated, this, [] {
        // An error in finding or opening the address is shown here, since an exception must not
        // leave a slot.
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

std::optional<QString> TFrmSenhaANS::Executar()
{
    // Clears what an earlier run may have left, so that a password seen after exec belongs to this
    // run.
    m_senha.clear();
    if (exec() != KVModalResult::mrOk)
        return std::nullopt;
    // The exchange hands over the text and leaves the member empty in one step.
    return std::exchange(m_senha, QString());
}

void TFrmSenhaANS::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    m_imgAviso->setPixmap(KVRes::LoadIcon(QStringLiteral("KV_Warning16")).pixmap(16, 16));
    // Set at each showing so the user can type at once.
    m_edtSenha->setFocus();
}

bool TFrmSenhaANS::FormKeyDown(QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad. With the focus elsewhere the
    // key goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_edtSenha->hasFocus()) {
        // Goes through the same slot as the button, so the blank check applies here too.
        btnOKClick();
        return true;
    }
    return TKVfrmDialogWH::FormKeyDown(event);
}

void TFrmSenhaANS::btnOKClick()
{
    // Trimming serves this test only: three blanks are refused, while " Ab1 " is stored with its
    // blanks at both ends.
    if (KVString::Trim(m_edtSenha->text()).isEmpty()) {
        KVUserInterface::Current().MessageBox(
            QStringLiteral("Informe a senha."), QStringLiteral("Atenção"), KVMsg::OK | KVMsg::IconWarning);
        m_edtSenha->setFocus();
        return;
    }
    m_senha = m_edtSenha->text();
    // Comes last because Executar reads m_senha as soon as exec returns with OK.
    TKVfrmDialogWH::btnOKClick();
}
