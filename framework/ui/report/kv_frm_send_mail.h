#pragma once
// "Enviar e-mail": the user reviews an e-mail a caller prepared (recipients,
// subject, attachments, text) and sends it through the given client.
#include "framework/report/kv_report_mail.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QLabel;
class QAction;

class TKVFrmSendMail : public QDialog {
    Q_OBJECT
public:
    // The message is only read; the client is not owned.
    TKVFrmSendMail(const TKVReportMailMessage &mailMessage, IKVReportMailClient *clientSMTP, QWidget *parent = nullptr);
    // On the program's message and SMTP client (neither owned).
    TKVFrmSendMail(const TKVMailMessage &mailMessage, TKVClientSmtp *clientSMTP, QWidget *parent = nullptr);

    // "Enviar": checks, then sends; closes with Accepted only when both succeed.
    bool Send();
    // Adds a file unless the list holds it already (ignoring case).
    void AddAttachment(const QString &path);

    QLineEdit *EdtTo() const { return m_to; }
    QLineEdit *EdtCc() const { return m_cc; }
    QLineEdit *EdtCco() const { return m_cco; }
    QLineEdit *EdtSubject() const { return m_subject; }
    QListWidget *LbxAttachments() const { return m_attachments; }
    QPlainTextEdit *TxtMensagem() const { return m_text; }
    QString StatusText() const;
    // The HTML footer put under every message text.
    static QString Footer();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach();
    bool checkAddresses(QLineEdit *edit, const QString &label);
    static std::vector<TKVReportMailAddress> addresses(const QString &text);

    std::unique_ptr<IKVReportMailClient> m_ownClient;
    IKVReportMailClient *m_client;
    TKVReportMailAddress m_de; // FDE
    QLineEdit *m_to;
    QLineEdit *m_cc;
    QLineEdit *m_cco;
    QLineEdit *m_subject;
    QListWidget *m_attachments;
    QPlainTextEdit *m_text;
    QLabel *m_status;
};
