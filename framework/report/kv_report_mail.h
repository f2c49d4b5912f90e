#pragma once
// What the report windows need of e-mail: a message and a client that says
// whether it is configured and sends. The program's SMTP client is plugged in
// behind IKVReportMailClient.
#include <QString>
#include <QStringList>
#include <vector>

struct TKVReportMailAddress {
    QString Address;
    QString DisplayName;
};

struct TKVReportMailMessage {
    TKVReportMailAddress From;
    std::vector<TKVReportMailAddress> To;
    std::vector<TKVReportMailAddress> CC;
    std::vector<TKVReportMailAddress> BCC;
    QString Subject;
    QString Body;
    bool IsHTML = false;
    QStringList Attachments; // full paths
};

class IKVReportMailClient {
public:
    virtual ~IKVReportMailClient() = default;
    // A user name, a password and a host are set (any port passes).
    virtual bool IsConfigured() const = 0;
    // True when the server took the message; raises EKVError on failure.
    virtual bool Send(const TKVReportMailMessage &message) = 0;
};

class TKVClientSmtp;
class TKVMailMessage;

// The program's SMTP client behind the report windows; the client is not owned.
class TKVReportSmtpClient : public IKVReportMailClient {
public:
    explicit TKVReportSmtpClient(TKVClientSmtp *client) : m_client(client) {}
    bool IsConfigured() const override;
    bool Send(const TKVReportMailMessage &message) override;

private:
    TKVClientSmtp *m_client;
};

namespace KVReportMail {
TKVMailMessage ToMailMessage(const TKVReportMailMessage &message);
TKVReportMailMessage FromMailMessage(const TKVMailMessage &message);
} // namespace KVReportMail
