/*
 * Reports a finished backup and offers to open its folder or mail it to support. SetArquivos has
 * to be called first: it stores the two paths that the actions use, shows them with their sizes
 * and decides whether the file is small enough to attach. EnviarSuporte builds the message with
 * MensagemSuporte and hands it to OpenSendMail together with a mail client.
 */
#include "shell/ui/backup/zq_frm_backup_mensagem.h"

#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/net/kv_net_settings.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/report/kv_frm_send_mail.h"
#include "shell/core/zq_shell_services.h"

#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *readOnlyPathEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

} // namespace

TZQFrmBackupMensagem::TZQFrmBackupMensagem(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setWindowTitle(QStringLiteral("Backup Concluído"));
    SetCentreOnMainWindow(false);
    SetTextHeader(QStringLiteral("O Arquivo de backup foi gerado com sucesso"));
    // There is nothing to accept or refuse here, so a single button remains: Cancel, with the
    // caption "OK".
    m_btnOK->hide();
    m_btnCancel->setText(QStringLiteral("OK"));

    auto *layout = new QVBoxLayout(ClientArea());
    auto *grid = new QGridLayout;
    m_edtOrigem = readOnlyPathEdit(ClientArea());
    m_edtOrigem->setObjectName(u"edtOrigem"_s);
    m_edtDestino = readOnlyPathEdit(ClientArea());
    m_edtDestino->setObjectName(u"edtDestino"_s);
    grid->addWidget(new QLabel(QStringLiteral("Nome do arquivo de Origem"), ClientArea()), 0, 0);
    grid->addWidget(m_edtOrigem, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nome do arquivo Backup"), ClientArea()), 1, 0);
    grid->addWidget(m_edtDestino, 1, 1);
    layout->addLayout(grid);
    auto *actions = new QHBoxLayout;
    m_btnAbrirLocal = new QPushButton(QStringLiteral("Abrir Local do Arquivo"), ClientArea());
    m_btnAbrirLocal->setObjectName(u"btnAbrirLocal"_s);
    m_btnEnviarSuporte = new QPushButton(QStringLiteral("Enviar para Suporte"), ClientArea());
    m_btnEnviarSuporte->setObjectName(u"btnEnviarSuporte"_s);
    for (QPushButton *b : {m_btnAbrirLocal, m_btnEnviarSuporte}) {
        // Keeps Enter from opening the folder or the mail window by accident.
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    actions->addStretch(1);
    layout->addLayout(actions);
    m_lblAviso = new QLabel(QStringLiteral("O tamanho máximo permitido para anexo é 10MB"), ClientArea());
    m_lblAviso->setObjectName(u"lblAviso"_s);
    layout->addWidget(m_lblAviso);
    layout->addStretch(1);
    connect(m_btnAbrirLocal, &QPushButton::clicked, this, &TZQFrmBackupMensagem::AbrirLocalArquivo);
    connect(m_btnEnviarSuporte, &QPushButton::clicked, this, &TZQFrmBackupMensagem::EnviarSuporte);

    // The default way to send is a modal window that lives only for the call. Being a member, it
    // can be replaced after construction.
    OpenSendMail = [this](const TKVReportMailMessage &message, IKVReportMailClient *client) {
        TKVFrmSendMail window(message, client, this);
        return window.exec();
    };
}

QString TZQFrmBackupMensagem::FormatarTamanho(qint64 bytes)
{
    // Binary megabytes with one decimal: 5767168 bytes give 5.5, shown as "5,5" where the locale
    // uses a decimal comma.
    const double mb = static_cast<double>(bytes) / 1024.0 / 1024.0;
    return QString::number(mb, 'f', 1).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

void TZQFrmBackupMensagem::SetArquivos(const QString &origem, const QString &destino)
{
    m_origem = origem;
    m_destino = destino;
    // QFileInfo gives size 0 for a file that does not exist. The origin is then shown without a
    // size, while the backup's size is always shown, even as zero.
    const qint64 origemBytes = QFileInfo(origem).size();
    const qint64 destinoBytes = QFileInfo(destino).size();
    QString textoOrigem = origem;
    if (origemBytes > 0)
        textoOrigem += QStringLiteral(" (") + FormatarTamanho(origemBytes) + QStringLiteral("MB)");
    m_edtOrigem->setText(textoOrigem);
    m_edtDestino->setText(destino + QStringLiteral(" (") + FormatarTamanho(destinoBytes) + QStringLiteral("MB)"));
    // A file of exactly the limit may still be sent; one byte more disables the button and shows
    // the notice.
    const bool grande = destinoBytes > TamanhoMaximoAnexo;
    m_btnEnviarSuporte->setEnabled(!grande);
    m_lblAviso->setVisible(grande);
    // Without the notice the window is shorter by its line.
    if (grande != m_avisoVisivel) {
        // Done only when the notice appears or disappears. Resizing on each call would make the
        // window shrink again for every further small file.
        resize(width(), height() + (grande ? 25 : -25));
        m_avisoVisivel = grande;
    }
}

void TZQFrmBackupMensagem::AbrirLocalArquivo()
{
    try {
        TKVWeb::OpenURL(QUrl::fromLocalFile(QFileInfo(m_destino).absolutePath()).toString());
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
}

// Builds the message afresh on each call, so the subject carries today's date and the attachment
// is the backup last given to SetArquivos.
TKVReportMailMessage TZQFrmBackupMensagem::MensagemSuporte() const
{
    TKVReportMailMessage message;
    message.From = ZQShellServices::RemetenteEmail();
    const QString suporte = KVNetSettings::Value(KVNetSettings::SupportMailbox).trimmed();
    // Without a configured support mailbox the message simply has no recipient, instead of one
    // with a blank address.
    if (!suporte.isEmpty())
        message.To.push_back({suporte, QString()});
    message.Subject = QStringLiteral("Backup ") + TKVApplication::GetInstance()->ProductName() + QStringLiteral("  ") +
                      QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    TOPCP opcp;
    // Fills opcp with the current operator's data, which the body below puts through the masks for
    // the registration number and the CNPJ.
    TZQLib::GetOPCPProjetoAtual(opcp);
    message.Body = QStringLiteral("Registro ANS: ") +
                   KVString::FormatMask(opcp.OperadoraID, TFormatMask::fmRegistroANS) + QStringLiteral("\r\nCNPJ: ") +
                   KVString::FormatMask(opcp.CNPJ, TFormatMask::fmCNPJ) + QStringLiteral("\r\nNome: ") +
                   opcp.RazaoSocial;
    message.IsHTML = true;
    message.Attachments << m_destino;
    return message;
}

void TZQFrmBackupMensagem::EnviarSuporte()
{
    // The try covers building the message as well as the send window, so an EKVError from either
    // one ends in a warning box and this window stays open.
    try {
        // A client set on this window takes precedence; the shell's own is asked for only when
        // there is none.
        IKVReportMailClient *client = ClientSMTP;
        if (!client)
            client = ZQShellServices::ClienteSMTP();
        // The send window itself refuses to send without a configured client.
        OpenSendMail(MensagemSuporte(), client);
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
}
