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

namespace {
const char *const kColunas[] = {"SMTPServidor", "SMTPPorta", "SMTPSenha", "SMTPUsuario", "SMTPTipoConexao", "SMTPNome",
                                "SMTPEmail"};
}

TZQFrmOpcaoSMTP::TZQFrmOpcaoSMTP(QWidget *parent)
    : TZQFrmOpcaoPagina(parent), Enviar([](TKVClientSmtp &client, const TKVMailMessage &m) { return client.Send(m); })
{
    auto *layout = new QVBoxLayout(this);
    chkHabilitarSMTP = CheckBox(QStringLiteral("Habilitar SMTP"), QStringLiteral("HABILITARSMTP"));
    auto *form = new QFormLayout;
    edtServidor = Edit(QStringLiteral("SMTPServidor"));
    edtPorta = Edit(QStringLiteral("SMTPPorta"));
    edtUsuario = Edit(QStringLiteral("SMTPUsuario"));
    edtSenha = Edit(QStringLiteral("SMTPSenha"));
    cbTipoConexao = new QComboBox(this);
    cbTipoConexao->addItems({QStringLiteral("Nenhum"), QStringLiteral("SSL"), QStringLiteral("TLS")});
    edtNome = Edit(QStringLiteral("SMTPNome"));
    edtEmail = Edit(QStringLiteral("SMTPEmail"));
    form->addRow(QStringLiteral("Servidor:"), edtServidor);
    form->addRow(QStringLiteral("Porta:"), edtPorta);
    form->addRow(QStringLiteral("Usuário:"), edtUsuario);
    form->addRow(QStringLiteral("Senha:"), edtSenha);
    form->addRow(QStringLiteral("Usar o seguinte tipo de conexão criptografada:"), cbTipoConexao);
    form->addRow(QStringLiteral("Nome:"), edtNome);
    form->addRow(QStringLiteral("Endereço de Email:"), edtEmail);
    btnTestar = new QPushButton(QStringLiteral("Testar Configurações da Conta..."), this);
    btnTestar->setAutoDefault(false);
    layout->addWidget(chkHabilitarSMTP);
    layout->addLayout(form);
    layout->addWidget(btnTestar, 0, Qt::AlignRight);
    layout->addStretch(1);
    connect(chkHabilitarSMTP, &QCheckBox::clicked, this, [this] { habilitar(true); });
    connect(cbTipoConexao, &QComboBox::activated, this, [this](int index) {
        Gravar(QStringLiteral("SMTPTipoConexao"), index == 0 ? QString() : cbTipoConexao->itemText(index));
    });
    connect(btnTestar, &QPushButton::clicked, this, &TZQFrmOpcaoSMTP::testar);
}

void TZQFrmOpcaoSMTP::FormShow()
{
    const QString tipo = Valor(QStringLiteral("SMTPTipoConexao"));
    const int index = cbTipoConexao->findText(tipo.trimmed(), Qt::MatchFixedString);
    cbTipoConexao->setCurrentIndex(index < 0 ? 0 : index);
    habilitar(true);
}

void TZQFrmOpcaoSMTP::habilitar(bool limpar)
{
    const bool on = chkHabilitarSMTP->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{edtServidor, edtPorta, edtUsuario, edtSenha, cbTipoConexao, edtNome,
                                                       edtEmail, btnTestar})
        w->setEnabled(on);
    if (!on && limpar) {
        for (const char *col : kColunas)
            Gravar(QString::fromLatin1(col), KVString::Equals(QString::fromLatin1(col), QStringLiteral("SMTPPorta"))
                                                 ? QVariant(0)
                                                 : QVariant(QString()));
        Recarregar();
        cbTipoConexao->setCurrentIndex(0);
    }
}

void TZQFrmOpcaoSMTP::testar()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    TKVAlertList alerts;
    if (edtServidor->text().trimmed().isEmpty())
        alerts.AddError(QStringLiteral("Informe o servidor"));
    if (edtPorta->text().trimmed().isEmpty())
        alerts.AddError(QStringLiteral("Informe a porta"));
    if (edtUsuario->text().trimmed().isEmpty())
        alerts.AddError(QStringLiteral("Informe o usuário"));
    if (edtSenha->text().isEmpty())
        alerts.AddError(QStringLiteral("Informe a senha"));
    if (cbTipoConexao->currentIndex() == 0)
        alerts.AddError(QStringLiteral("Informe o tipo de conexão"));
    if (alerts.Count() > 0) {
        ui.AlertBox(alerts, QString(), QString(), QString(), false);
        return;
    }
    const QString produto = TKVApplication::GetInstance()->ProductName();
    try {
        const QString suporte = KVString::Trim(KVNetSettings::Value(KVNetSettings::SupportMailbox));
        if (suporte.isEmpty())
            throw EKVError(QStringLiteral("O endereço de e-mail do suporte não está configurado nesta instalação."));
        TKVClientSmtp client(Valor(QStringLiteral("SMTPServidor")), Valor(QStringLiteral("SMTPPorta")).toInt());
        client.Credentials.UserName = Valor(QStringLiteral("SMTPUsuario"));
        client.Credentials.Password = KVSecret::Unprotect(Valor(QStringLiteral("SMTPSenha")));
        const QString tipo = Valor(QStringLiteral("SMTPTipoConexao"));
        // "SSL": TLS from the first byte; "TLS": STARTTLS, which must succeed.
        client.EnableSSL = KVString::Equals(tipo, QStringLiteral("SSL"));
        client.EnableStartTLS = KVString::Equals(tipo, QStringLiteral("TLS"));
        TKVMailMessage message;
        message.From = TKVMailAddress(Valor(QStringLiteral("SMTPEmail")), Valor(QStringLiteral("SMTPNome")));
        message.To << TKVMailAddress(suporte);
        message.Subject = QStringLiteral("Teste de envio de Email ") + produto;
        message.Body = message.Subject;
        if (Enviar(client, message))
            ui.MessageBox(QStringLiteral("Parabéns! Todos os testes foram concluídos com êxito."),
                          QStringLiteral("Testar configurações da conta"), KVMsg::OK | KVMsg::IconWarning);
    } catch (const EKVError &e) {
        ui.MessageBox(QStringLiteral("Erro no teste do SMTP+\n") + e.message(), QStringLiteral("Erro no teste do SMTP"),
                      KVMsg::OK | KVMsg::IconWarning);
    }
}
