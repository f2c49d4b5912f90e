/*
 * Edits the outgoing mail account and sends a test message with it. The check box and text fields
 * are created by the base page's helpers with a column name, while the connection type is loaded
 * in FormShow and stored by its own handler. The check box governs the rest: habilitar enables or
 * disables the other controls and, when it is off, empties the account columns. The test first
 * checks the fields, then builds the client from the column values and passes it to the
 * replaceable Enviar.
 */
#include "shell/ui/options/zq_frm_opcao_smtp.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_mail.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Columns emptied when SMTP is switched off. HABILITARSMTP, the switch itself, is not among them;
// a new account column must be added here to be cleared with the others.
const char *const kColunas[] = {
    "SMTPServidor", "SMTPPorta", "SMTPSenha", "SMTPUsuario", "SMTPTipoConexao", "SMTPNome", "SMTPEmail"};
}

// Enviar starts as a plain call to the client's own Send, so the page works without further setup
// and a caller can still put another function in its place.
TZQFrmOpcaoSMTP::TZQFrmOpcaoSMTP(QWidget *parent)
    : TZQFrmOpcaoPagina(parent), Enviar([](TKVClientSmtp &client, const TKVMailMessage &m) { return client.Send(m); })
{
    auto *layout = new QVBoxLayout(this);
    m_chkHabilitarSMTP = CheckBox(QStringLiteral("Habilitar SMTP"), QStringLiteral("HABILITARSMTP"));
    m_chkHabilitarSMTP->setObjectName(u"chkHabilitarSMTP"_s);
    auto *form = new QFormLayout;
    m_edtServidor = Edit(QStringLiteral("SMTPServidor"));
    m_edtServidor->setObjectName(u"edtServidor"_s);
    m_edtPorta = Edit(QStringLiteral("SMTPPorta"));
    m_edtPorta->setObjectName(u"edtPorta"_s);
    m_edtUsuario = Edit(QStringLiteral("SMTPUsuario"));
    m_edtUsuario->setObjectName(u"edtUsuario"_s);
    m_edtSenha = Edit(QStringLiteral("SMTPSenha"));
    m_edtSenha->setObjectName(u"edtSenha"_s);
    m_cbTipoConexao = new QComboBox(this);
    m_cbTipoConexao->setObjectName(u"cbTipoConexao"_s);
    m_cbTipoConexao->addItems({QStringLiteral("Nenhum"), QStringLiteral("SSL"), QStringLiteral("TLS")});
    m_edtNome = Edit(QStringLiteral("SMTPNome"));
    m_edtNome->setObjectName(u"edtNome"_s);
    m_edtEmail = Edit(QStringLiteral("SMTPEmail"));
    m_edtEmail->setObjectName(u"edtEmail"_s);
    form->addRow(QStringLiteral("Servidor:"), m_edtServidor);
    form->addRow(QStringLiteral("Porta:"), m_edtPorta);
    form->addRow(QStringLiteral("Usuário:"), m_edtUsuario);
    form->addRow(QStringLiteral("Senha:"), m_edtSenha);
    form->addRow(QStringLiteral("Usar o seguinte tipo de conexão criptografada:"), m_cbTipoConexao);
    form->addRow(QStringLiteral("Nome:"), m_edtNome);
    form->addRow(QStringLiteral("Endereço de Email:"), m_edtEmail);
    m_btnTestar = new QPushButton(QStringLiteral("Testar Configurações da Conta..."), this);
    m_btnTestar->setObjectName(u"btnTestar"_s);
    // Keeps Enter in a field from triggering the test, as push buttons in a dialog are otherwise
    // auto-default.
    m_btnTestar->setAutoDefault(false);
    layout->addWidget(m_chkHabilitarSMTP);
    layout->addLayout(form);
    layout->addWidget(m_btnTestar, 0, Qt::AlignRight);
    layout->addStretch(1);
    connect(m_chkHabilitarSMTP, &QCheckBox::clicked, this, [this] { habilitar(true); });
    // The activated signal comes from a user's choice and not from setCurrentIndex, so FormShow
    // and habilitar can move the combo without writing to the row. Index 0, "Nenhum", is stored as
    // an empty text; index 1 is stored as "SSL".
    connect(m_cbTipoConexao, &QComboBox::activated, this, [this](int index) {
        Gravar(QStringLiteral("SMTPTipoConexao"), index == 0 ? QString() : m_cbTipoConexao->itemText(index));
    });
    connect(m_btnTestar, &QPushButton::clicked, this, &TZQFrmOpcaoSMTP::testar);
}

void TZQFrmOpcaoSMTP::FormShow()
{
    const QString tipo = Valor(QStringLiteral("SMTPTipoConexao"));
    // MatchFixedString ignores case, so a stored " ssl " is trimmed and finds index 1. An empty or
    // unknown value finds nothing and falls back to "Nenhum".
    const int index = m_cbTipoConexao->findText(tipo.trimmed(), Qt::MatchFixedString);
    m_cbTipoConexao->setCurrentIndex(index < 0 ? 0 : index);
    // The clearing also applies on show: a page that opens with the box unticked empties the
    // account columns.
    habilitar(true);
}

void TZQFrmOpcaoSMTP::habilitar(bool limpar)
{
    const bool on = m_chkHabilitarSMTP->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_edtServidor, m_edtPorta, m_edtUsuario, m_edtSenha, m_cbTipoConexao, m_edtNome, m_edtEmail, m_btnTestar})
        w->setEnabled(on);
    // The port is reset to the number 0 and the other columns to an empty text. Recarregar follows
    // the writes so that the fields show the new values; the combo is set by hand because it is
    // not one of the fields made by the helpers.
    if (!on && limpar) {
        for (const char *col : kColunas)
            Gravar(QString::fromLatin1(col),
                   KVString::Equals(QString::fromLatin1(col), QStringLiteral("SMTPPorta")) ? QVariant(0)
                                                                                           : QVariant(QString()));
        Recarregar();
        m_cbTipoConexao->setCurrentIndex(0);
    }
}

void TZQFrmOpcaoSMTP::testar()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    // Problems are collected first, so the user sees all the missing fields in one box instead of
    // one per attempt.
    TKVAlertList alerts;
    if (m_edtServidor->text().trimmed().isEmpty())
        alerts.AddError(QStringLiteral("Informe o servidor"));
    if (m_edtPorta->text().trimmed().isEmpty())
        alerts.AddError(QStringLiteral("Informe a porta"));
    if (m_edtUsuario->text().trimmed().isEmpty())
        alerts.AddError(QStringLiteral("Informe o usuário"));
    // The password is not trimmed, since spaces can be part of it.
    if (m_edtSenha->text().isEmpty())
        alerts.AddError(QStringLiteral("Informe a senha"));
    if (m_cbTipoConexao->currentIndex() == 0)
        alerts.AddError(QStringLiteral("Informe o tipo de conexão"));
    if (alerts.Count() > 0) {
        ui.AlertBox(alerts, QString(), QString(), QString(), false);
        return;
    }
    const QString produto = TKVApplication::GetInstance()->ProductName();
    try {
        const QString suporte = KVString::Trim(KVNetSettings::Value(KVNetSettings::SupportMailbox));
        // Raised as EKVError so that a missing support address reaches the user through the same
        // handler as a failed send.
        if (suporte.isEmpty())
            throw EKVError(QStringLiteral("O endereço de e-mail do suporte não está configurado nesta instalação."));
        // The values come from the columns, not from the widgets checked above. The port "587"
        // becomes 587, and text that is not a number becomes 0.
        TKVClientSmtp client(Valor(QStringLiteral("SMTPServidor")), Valor(QStringLiteral("SMTPPorta")).toInt());
        client.Credentials.UserName = Valor(QStringLiteral("SMTPUsuario"));
        // The column holds the password in protected form, so it is unprotected just for the
        // client.
        client.Credentials.Password = KVSecret::Unprotect(Valor(QStringLiteral("SMTPSenha")));
        const QString tipo = Valor(QStringLiteral("SMTPTipoConexao"));
        // "SSL": TLS from the first byte; "TLS": STARTTLS, which must succeed.
        client.EnableSSL = KVString::Equals(tipo, QStringLiteral("SSL"));
        // The type can equal only one of the two texts, so the two flags are never both true.
        client.EnableStartTLS = KVString::Equals(tipo, QStringLiteral("TLS"));
        TKVMailMessage message;
        message.From = TKVMailAddress(Valor(QStringLiteral("SMTPEmail")), Valor(QStringLiteral("SMTPNome")));
        message.To << TKVMailAddress(suporte);
        message.Subject = QStringLiteral("Teste de envio de Email ") + produto;
        message.Body = message.Subject;
        if (Enviar(client, message))
            ui.MessageBox(QStringLiteral("Parabéns! Todos os testes foram concluídos com êxito."),
                          QStringLiteral("Testar configurações da conta"),
                          KVMsg::OK | KVMsg::IconWarning);
    } catch (const EKVError &e) {
        ui.MessageBox(QStringLiteral("Erro no teste do SMTP+\n") + e.message(),
                      QStringLiteral("Erro no teste do SMTP"),
                      KVMsg::OK | KVMsg::IconWarning);
    }
}
