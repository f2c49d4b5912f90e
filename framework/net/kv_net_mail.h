#pragma once
// Sends one e-mail through an SMTP server: a MIME multipart/mixed message in
// UTF-8 with a plain-text or HTML body and attachments from files or base64 text.
#include "framework/net/kv_proxy.h"
#include "framework/net/kv_security.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

enum TMailPriority { mpyNormal, mpyHigh, mpyLow };

class TKVMailAddress {
public:
    explicit TKVMailAddress(const QString &Address = QString(),
                            const QString &DisplayName = QString(),
                            const QString &Host = QString(),
                            const QString &User = QString())
        : Address(Address), DisplayName(DisplayName), Host(Host), User(User)
    {
    }
    QString Address;
    QString DisplayName;
    QString Host;
    QString User;
};

class TKVAttachment {
public:
    explicit TKVAttachment(const QString &FileName = QString()) : FileName(FileName) {}
    QString FileName;
    // The attachment's bytes in base64; when set, the file itself is not read.
    QString Content;
};

class TKVMailMessage {
public:
    TKVMailAddress From;
    QString ReplyTo; // one or more addresses separated by ',' or ';'
    QList<TKVMailAddress> To;
    QList<TKVMailAddress> CC;
    QList<TKVMailAddress> BCC;
    TMailPriority Priority = mpyHigh;
    bool IsBodyHtml = false;
    QString Subject;
    QString Body;
    QList<TKVAttachment> Attachments;
};

class TKVClientSmtp {
public:
    TKVClientSmtp() = default;
    explicit TKVClientSmtp(const QString &Host) : Host(Host) {}
    TKVClientSmtp(const QString &Host, int Port) : Port(Port), Host(Host) {}

    int Port = 0;
    QString Host;
    TKVCredentials Credentials;
    // Implicit TLS from the first byte (the options' connection type "SSL").
    bool EnableSSL = false;
    // STARTTLS that must succeed before the login (the options' connection type "TLS").
    bool EnableStartTLS = false;
    bool UseProxy = false;
    TKVProxy Proxy;

    // True when the server accepted the message. Raises EKVError: a missing
    // attachment file or bad base64 before any connection; "Falha de
    // autenticação, verifique as configurações do SMTP." + cause when the
    // connection, TLS or login fails, and before any connection when a login
    // would go without TLS to a server other than this machine (or through a
    // proxy); the server's refusal of a recipient or of the data otherwise.
    // Certificates are always verified.
    bool Send(const TKVMailMessage &messageMail);

    // The message as sent, with its envelope (exposed for tests).
    struct TEnvelope {
        QString sender;
        QStringList recipients;
        QByteArray data;
    };
    TEnvelope Compose(const TKVMailMessage &messageMail, const QDateTime &date) const;
};
