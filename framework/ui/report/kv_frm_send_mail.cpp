/*
 * Shows a prepared message in editable fields and turns them back into a message when the user
 * sends. The constructors fill the widgets, and from then on the widgets hold the recipients,
 * subject, attachments and text, while the sender stays in m_de and is not shown. Send runs its
 * checks in order and stops at the first that fails, leaving the window open for correction. It
 * then collects the fields, adds the footer and hands the result to m_client, which may be null.
 * The window closes as accepted only after the client returns without an error.
 */
#include "framework/ui/report/kv_frm_send_mail.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_mail.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_dialog_folder.h"
#include "framework/ui/kv_res.h"
#include "framework/validation/kv_valid.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Keeps just the Address part, so display names do not survive the trip through the edit fields.
// Two entries x and y become "x;y", the form that addresses() and checkAddresses() split again.
QString joinAddresses(const std::vector<TKVReportMailAddress> &list)
{
    QStringList parts;
    for (const TKVReportMailAddress &a : list)
        parts << a.Address;
    return parts.join(QLatin1Char(';'));
}

QPushButton *fieldButton(const QString &caption, QWidget *parent)
{
    // Without focus the button is skipped by Tab, so the keyboard moves straight from one edit
    // field to the next.
    auto *b = new QPushButton(caption, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

} // namespace

// The sender is copied into m_de because no field of the window holds it, while clientSMTP is kept
// as a plain pointer and must outlive the dialog. Null is accepted: the window opens and Send
// refuses with a message.
TKVFrmSendMail::TKVFrmSendMail(const TKVReportMailMessage &mailMessage,
                               IKVReportMailClient *clientSMTP,
                               QWidget *parent)
    : QDialog(parent), m_client(clientSMTP), m_de(mailMessage.From)
{
    setWindowTitle(QStringLiteral("Enviar e-mail"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(566, 417);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *attachAction = bar->addAction(KVRes::LoadIcon(QStringLiteral("KV_ATTACHMENT16")),
                                           QStringLiteral("Anexar"));
    attachAction->setToolTip(QStringLiteral("Anexar"));
    attachAction->setObjectName(QStringLiteral("alAtachament"));
    QAction *sendAction = bar->addAction(KVRes::LoadIcon(QStringLiteral("KV_EMAIL16")), QStringLiteral("Enviar"));
    sendAction->setToolTip(QStringLiteral("Enviar"));
    sendAction->setObjectName(QStringLiteral("alSend"));
    QAction *exitAction = bar->addAction(KVRes::LoadIcon(QStringLiteral("KV_Close16")), QStringLiteral("Sair"));
    exitAction->setToolTip(QStringLiteral("Sair"));
    exitAction->setObjectName(QStringLiteral("alSair"));
    root->addWidget(bar);

    auto *grid = new QGridLayout;
    m_to = new QLineEdit(this);
    m_cc = new QLineEdit(this);
    m_cco = new QLineEdit(this);
    m_subject = new QLineEdit(this);
    m_attachments = new QListWidget(this);
    m_attachments->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_attachments->setFixedHeight(49);
    // Routes the list's key presses through eventFilter, which is where Delete removes
    // attachments.
    m_attachments->installEventFilter(this);
    grid->addWidget(fieldButton(QStringLiteral("Para..."), this), 0, 0);
    grid->addWidget(m_to, 0, 1);
    grid->addWidget(fieldButton(QStringLiteral("Cc..."), this), 1, 0);
    grid->addWidget(m_cc, 1, 1);
    grid->addWidget(fieldButton(QStringLiteral("Cco..."), this), 2, 0);
    grid->addWidget(m_cco, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Assunto:"), this), 3, 0);
    grid->addWidget(m_subject, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Anexado:"), this), 4, 0, Qt::AlignTop);
    grid->addWidget(m_attachments, 4, 1);
    root->addLayout(grid);
    m_text = new QPlainTextEdit(this);
    // Tab leaves the text box instead of inserting a tab character.
    m_text->setTabChangesFocus(true);
    root->addWidget(m_text, 1);
    auto *status = new QStatusBar(this);
    m_status = new QLabel(this);
    status->addWidget(m_status, 1);
    status->setSizeGripEnabled(false);
    root->addWidget(status);

    m_subject->setText(mailMessage.Subject);
    m_to->setText(joinAddresses(mailMessage.To));
    m_cc->setText(joinAddresses(mailMessage.CC));
    m_cco->setText(joinAddresses(mailMessage.BCC));
    for (const QString &a : mailMessage.Attachments)
        m_attachments->addItem(a);
    m_text->setPlainText(mailMessage.Body);

    connect(attachAction, &QAction::triggered, this, &TKVFrmSendMail::attach);
    connect(sendAction, &QAction::triggered, this, [this] { Send(); });
    connect(exitAction, &QAction::triggered, this, &QDialog::reject);
}

// Converts the message and delegates with a null client, then wraps the given SMTP client in an
// adapter. m_ownClient owns that adapter for the life of the dialog and m_client merely points to
// it. With a null clientSMTP no adapter is made, so Send finds m_client null and reports that the
// server is not configured.
TKVFrmSendMail::TKVFrmSendMail(const TKVMailMessage &mailMessage, TKVClientSmtp *clientSMTP, QWidget *parent)
    : TKVFrmSendMail(KVReportMail::FromMailMessage(mailMessage), nullptr, parent)
{
    if (clientSMTP) {
        m_ownClient = std::make_unique<TKVReportSmtpClient>(clientSMTP);
        m_client = m_ownClient.get();
    }
}

QString TKVFrmSendMail::StatusText() const { return m_status->text(); }

void TKVFrmSendMail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_to->setFocus();
    // The widest path decides whether the list may show a horizontal scroll bar, with 5 pixels of
    // allowance. In a viewport 400 wide, a path of 395 gives 400 and keeps the bar off, while 396
    // gives 401 and allows it.
    int widest = 0;
    const QFontMetrics fm(m_attachments->font());
    for (int i = 0; i < m_attachments->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(m_attachments->item(i)->text()));
    m_attachments->setHorizontalScrollBarPolicy(
        widest + 5 > m_attachments->viewport()->width() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool TKVFrmSendMail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_attachments && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && m_attachments->count() > 0) {
        // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is
        // needed. selectedItems returns its own list of pointers, which stays valid while the
        // items go. Returning true consumes the key, even when nothing is selected.
        qDeleteAll(m_attachments->selectedItems());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TKVFrmSendMail::attach()
{
    const QString path = QFileDialog::getOpenFileName(this,
                                                      QStringLiteral("Inserir arquivo"),
                                                      KVDialogFolder::StartFolder(),
                                                      QStringLiteral("Todos os arquivos (*);;Arquivos PDF (*.pdf)"));
    KVDialogFolder::Remember(path);
    // A cancelled file dialog returns an empty path, which adds nothing.
    if (!path.isEmpty() && QFileInfo::exists(path))
        AddAttachment(path);
}

void TKVFrmSendMail::AddAttachment(const QString &path)
{
    // Compares the whole path text: with "C:/a.pdf" in the list, "c:/A.PDF" is ignored.
    for (int i = 0; i < m_attachments->count(); ++i)
        if (m_attachments->item(i)->text().compare(path, Qt::CaseInsensitive) == 0)
            return;
    m_attachments->addItem(path);
}

// Reverses joinAddresses, trimming each part and dropping blank ones, so "x; y;" gives two
// entries. The display name is left empty, since the fields carry none.
std::vector<TKVReportMailAddress> TKVFrmSendMail::addresses(const QString &text)
{
    QStringList parts;
    KVString::Split(text, parts, QLatin1Char(';'));
    std::vector<TKVReportMailAddress> result;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            result.push_back({p.trimmed(), QString()});
    return result;
}

// Gathers one error for each bad part and shows them together, then puts the focus on the field.
// Returns true without any message when no part is rejected.
bool TKVFrmSendMail::checkAddresses(QLineEdit *edit, const QString &label)
{
    QStringList parts;
    KVString::Split(edit->text(), parts, QLatin1Char(';'));
    TKVAlertList alerts;
    for (const QString &p : parts)
        if (!KVValid::ValidEmail(p.trimmed(), false))
            alerts.AddError(label + QStringLiteral(" contém email com erro ") + p);
    if (alerts.Count() == 0)
        return true;
    KVUserInterface::Current().AlertBox(alerts, QString(), QStringLiteral("Atenção!"), QString(), false);
    edit->setFocus();
    return false;
}

// The application's names and URLs are escaped because they go into HTML text and attributes,
// where a quote or an ampersand would break the markup. The company line is added only when there
// is a company name.
QString TKVFrmSendMail::Footer()
{
    const TKVApplication *app = TKVApplication::GetInstance();
    QString footer = QStringLiteral("<hr>Enviado através do software <a href=\"") + app->ProductURL().toHtmlEscaped() +
                     QStringLiteral("\">") + app->ProductName().toHtmlEscaped() + QStringLiteral("</a>");
    if (!app->CompanyName().isEmpty())
        footer += QStringLiteral("<br><a href=\"") + app->CompanyURL().toHtmlEscaped() + QStringLiteral("\">") +
                  app->CompanyName().toHtmlEscaped() + QStringLiteral("</a>");
    return footer;
}

bool TKVFrmSendMail::Send()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    // Tested before the fields, so the user is not asked to correct a message that cannot be sent.
    if (!m_client || !m_client->IsConfigured()) {
        ui.MessageBox(QStringLiteral("O Servidor SMTP não está configurado."),
                      QStringLiteral("Servidor SMTP não configurado"),
                      KVMsg::OK | KVMsg::IconWarning);
        return false;
    }
    if (m_to->text().trimmed().isEmpty()) {
        ui.MessageBox(QStringLiteral("Informe o email."), QStringLiteral("Atenção!"), KVMsg::OK | KVMsg::IconWarning);
        m_to->setFocus();
        return false;
    }
    // The || stops at the first field with errors, so one alert appears at a time and the focus
    // stays on the field it describes.
    if (!checkAddresses(m_to, QStringLiteral("O campo Para")) || !checkAddresses(m_cc, QStringLiteral("O campo Cc")) ||
        !checkAddresses(m_cco, QStringLiteral("O campo Cco")))
        return false;
    if (m_subject->text().isEmpty() && ui.MessageBox(QStringLiteral("Deseja enviar esta mensagem sem um assunto?"),
                                                     TKVApplication::GetInstance()->ProductName(),
                                                     KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes) {
        m_subject->setFocus();
        return false;
    }
    // Files can disappear after being attached, so each path is tested again here, and the missing
    // ones are listed in a single alert.
    TKVAlertList missing;
    for (int i = 0; i < m_attachments->count(); ++i)
        if (!QFileInfo::exists(m_attachments->item(i)->text()))
            missing.AddError(QStringLiteral("Arquivo anexo não encontrado ") + m_attachments->item(i)->text());
    if (missing.Count() > 0) {
        ui.AlertBox(missing, QString(), QStringLiteral("Atenção!"), QString(), false);
        return false;
    }

    m_status->setText(QStringLiteral("Enviando..."));
    // Override cursors form a stack, so each way out below restores the cursor once, and does so
    // before its message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets pending events run so that the "Enviando..." status can be drawn before the client's
    // Send holds up this method.
    ui.ProcessMessages();
    TKVReportMailMessage message;
    message.From = m_de;
    message.To = addresses(m_to->text());
    message.CC = addresses(m_cc->text());
    message.BCC = addresses(m_cco->text());
    message.Subject = m_subject->text();
    for (int i = 0; i < m_attachments->count(); ++i)
        message.Attachments << m_attachments->item(i)->text();
    QString body = m_text->toPlainText() + Footer();
    // The pair must be replaced before the single '\n'. "a\r\nb" becomes "a<br>b"; in the other
    // order it would become "a\r<br>b", with a stray carriage return.
    body.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    message.Body = body;
    message.IsHTML = true;
    try {
        m_client->Send(message);
    } catch (const EKVError &e) {
        // A failed send clears the status and keeps the window and its fields as they are, so the
        // user can try again.
        m_status->clear();
        QApplication::restoreOverrideCursor();
        ui.MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        return false;
    }
    m_status->setText(QStringLiteral("Pronto"));
    QApplication::restoreOverrideCursor();
    ui.MessageBox(
        QStringLiteral("E-mail enviado com sucesso"), QStringLiteral("E-mail enviado"), KVMsg::OK | KVMsg::IconWarning);
    // Comes after the success message, so the window stays behind it until the user confirms.
    accept();
    return true;
}
