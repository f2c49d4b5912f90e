/*
 * Adapts the program's SMTP client to the interface of the report windows by copying messages
 * field by field between the two message types. Send converts with ToMailMessage and hands back
 * the client's own result. FromMailMessage copies the same fields the opposite way, so a field
 * added to one conversion needs its counterpart in the other.
 */
#include "framework/report/kv_report_mail.h"

#include "framework/net/kv_net_mail.h"

bool TKVReportSmtpClient::IsConfigured() const
{
    // A null client counts as not configured; it is tested first because the settings are read
    // through the pointer.
    return m_client && !m_client->Credentials.UserName.isEmpty() && !m_client->Credentials.Password.isEmpty() &&
           !m_client->Host.isEmpty();
}

bool TKVReportSmtpClient::Send(const TKVReportMailMessage &message)
{
    // With no client the result is false, not an exception. Missing settings are not tested here;
    // that is left to IsConfigured.
    if (!m_client)
        return false;
    return m_client->Send(KVReportMail::ToMailMessage(message));
}

namespace {

QList<TKVMailAddress> toList(const std::vector<TKVReportMailAddress> &list)
{
    QList<TKVMailAddress> result;
    for (const TKVReportMailAddress &a : list)
        result << TKVMailAddress(a.Address, a.DisplayName);
    return result;
}

std::vector<TKVReportMailAddress> fromList(const QList<TKVMailAddress> &list)
{
    std::vector<TKVReportMailAddress> result;
    for (const TKVMailAddress &a : list)
        result.push_back({a.Address, a.DisplayName});
    return result;
}

} // namespace

TKVMailMessage KVReportMail::ToMailMessage(const TKVReportMailMessage &message)
{
    TKVMailMessage m;
    m.From = TKVMailAddress(message.From.Address, message.From.DisplayName);
    m.To = toList(message.To);
    m.CC = toList(message.CC);
    m.BCC = toList(message.BCC);
    m.Subject = message.Subject;
    m.Body = message.Body;
    m.IsBodyHtml = message.IsHTML;
    for (const QString &file : message.Attachments)
        m.Attachments << TKVAttachment(file);
    return m;
}

TKVReportMailMessage KVReportMail::FromMailMessage(const TKVMailMessage &message)
{
    TKVReportMailMessage m;
    m.From = {message.From.Address, message.From.DisplayName};
    m.To = fromList(message.To);
    m.CC = fromList(message.CC);
    m.BCC = fromList(message.BCC);
    m.Subject = message.Subject;
    m.Body = message.Body;
    m.IsHTML = message.IsBodyHtml;
    // Only the file name is carried over from an attachment.
    for (const TKVAttachment &a : message.Attachments)
        m.Attachments << a.FileName;
    return m;
}
