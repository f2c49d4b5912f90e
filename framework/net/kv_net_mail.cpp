/*
 * Composes a MIME message and sends it by SMTP through libcurl. Send first calls Compose, which
 * loads the attachments, checks every address and returns the sender, the recipients and the
 * message bytes; it then checks host and login, sets the transfer's options and runs it. The
 * helpers above them keep header text on one line and in ASCII, and wrap base64 content. Failures
 * surface as EKVError with a text for the user.
 */
#include "framework/net/kv_net_mail.h"

#include "framework/net/kv_net_curl.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
const QByteArray kCRLF("\r\n");

// Printable ASCII only: a tab or another control character also gives false, and an empty text
// gives true.
bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    return true;
}

// No line breaks may reach a header: they would start a header of their own.
QString singleLine(const QString &text)
{
    QString out = text;
    out.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return out;
}

// A header word: plain when printable ASCII, else a UTF-8 encoded word.
QByteArray encodeWord(const QString &text)
{
    // Line breaks go first; left in, they would fail the ASCII test and be carried inside the
    // encoded word. "Olá" gives =?UTF-8?B?T2zDoQ==?=.
    const QString clean = singleLine(text);
    if (isAscii(clean))
        return clean.toLatin1();
    return "=?UTF-8?B?" + clean.toUtf8().toBase64() + "?=";
}

QByteArray quotedName(const QString &name)
{
    const QString clean = singleLine(name);
    if (isAscii(clean)) {
        QString escaped = clean;
        // Backslashes are doubled before quotation marks are escaped; in the other order the
        // backslash added for a mark would itself be doubled. a"b becomes "a\"b".
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return '"' + escaped.toLatin1() + '"';
    }
    // Left without quotation marks, since mail readers do not decode an encoded word inside a
    // quoted string.
    return encodeWord(clean);
}

QString checkedAddress(const QString &address)
{
    const QString a = KVString::Trim(address);
    static const QRegularExpression valid(QStringLiteral("^[^\\s<>,;\"]+@[^\\s<>,;\"@]+$"));
    if (!valid.match(a).hasMatch())
        throw EKVError(QStringLiteral("Endereço de e-mail inválido: ") + address);
    return a;
}

QStringList splitAddresses(const QString &text)
{
    QStringList list;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!KVString::Trim(part).isEmpty())
            list << checkedAddress(part);
    return list;
}

// Joining and splitting again lets one Address field hold several addresses. Display names are not
// used, so To and Cc show bare addresses.
QStringList addressesOf(const QList<TKVMailAddress> &list)
{
    QStringList parts;
    for (const TKVMailAddress &a : list)
        parts << a.Address;
    return splitAddresses(parts.join(QLatin1Char(';')));
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // Room for the text, two bytes per full line and two for a shorter last one: 100 bytes make
    // 136 characters, in lines of 76 and 60, and 140 bytes with the line ends.
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + kCRLF;
    return out;
}

QByteArray fileNameParams(const QString &name)
{
    const QString clean = singleLine(name);
    if (isAscii(clean))
        return "; filename=" + quotedName(clean);
    // The extended form carries the charset and percent-encodes the UTF-8 bytes: "relatório.pdf"
    // gives relat%C3%B3rio.pdf.
    return "; filename*=UTF-8''" + clean.toUtf8().toPercentEncoding();
}

// An attachment ready to be written: the name shown to the recipient and the raw bytes, encoded
// only when the message is built.
struct TPart {
    QString name;
    QByteArray data;
};
} // namespace

// Changes no member, but two calls with the same arguments differ, because the boundary and the
// Message-ID are random.
TKVClientSmtp::TEnvelope TKVClientSmtp::Compose(const TKVMailMessage &m, const QDateTime &date) const
{
    // Attachments first: a missing file or bad base64 stops before anything is sent.
    QList<TPart> parts;
    // Content wins over the file: when both are filled in, FileName only names the part and
    // nothing is read from disk. An entry with neither is skipped.
    for (const TKVAttachment &a : m.Attachments) {
        const bool hasName = !KVString::Trim(a.FileName).isEmpty();
        const bool hasContent = !KVString::Trim(a.Content).isEmpty();
        if (hasName && !hasContent) {
            QFile file(a.FileName);
            if (!QFileInfo(a.FileName).isFile() || !file.open(QIODevice::ReadOnly))
                throw EKVError(QStringLiteral("Anexo de arquivo não encontrado: ") + a.FileName);
            // Only the last component of the path goes into the message, so the sender's folders
            // are not disclosed.
            parts.append({QFileInfo(a.FileName).fileName(), file.readAll()});
        } else if (hasContent) {
            QByteArray text = a.Content.toLatin1();
            // Base64 often comes wrapped in lines, and the strict decoding below would refuse the
            // line breaks and blanks. Any other character outside the alphabet still makes it
            // fail.
            text.replace('\r', "").replace('\n', "").replace(' ', "").replace('\t', "");
            const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                throw EKVError(QStringLiteral("O conteúdo do anexo \"%1\" não está em base64 válido.").arg(a.FileName));
            parts.append({QFileInfo(a.FileName).fileName(), *decoded});
        }
    }

    TEnvelope envelope;
    const QString senderName = KVString::Trim(m.From.DisplayName).isEmpty() ? Credentials.UserName : m.From.DisplayName;
    // With no From address the login name takes its place and must then be a valid address itself,
    // or this throws.
    envelope.sender = checkedAddress(KVString::Trim(m.From.Address).isEmpty() ? Credentials.UserName : m.From.Address);
    const QStringList to = addressesOf(m.To);
    const QStringList cc = addressesOf(m.CC);
    const QStringList bcc = addressesOf(m.BCC);
    // This list decides who receives the message. Bcc addresses are only here and get no header
    // below, which keeps them hidden from the other recipients.
    envelope.recipients = to + cc + bcc;
    if (envelope.recipients.isEmpty())
        throw EKVError(QStringLiteral("Informe ao menos um destinatário para o e-mail."));
    const QStringList replyTo = splitAddresses(m.ReplyTo);

    // The parts are all base64, whose alphabet has no '-' or '_', so no line of content can be
    // taken for a boundary line.
    const QByteArray boundary = "=_kv_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
                                QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    QByteArray d;
    d += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + kCRLF;
    d += "From: " + quotedName(KVString::Trim(senderName)) + " <" + envelope.sender.toLatin1() + ">" + kCRLF;
    if (!replyTo.isEmpty())
        d += "Reply-To: " + replyTo.join(QStringLiteral(", ")).toLatin1() + kCRLF;
    if (!to.isEmpty())
        d += "To: " + to.join(QStringLiteral(", ")).toLatin1() + kCRLF;
    if (!cc.isEmpty())
        d += "Cc: " + cc.join(QStringLiteral(", ")).toLatin1() + kCRLF;
    d += "Subject: " + encodeWord(m.Subject) + kCRLF;
    // Random number plus the date in milliseconds, so that messages composed in the same instant
    // still get different identifiers.
    d += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + "." +
         QByteArray::number(date.toMSecsSinceEpoch()) + "@kelvora>" + kCRLF;
    switch (m.Priority) {
    case mpyHigh:
        d += "X-Priority: 1" + kCRLF + "Importance: high" + kCRLF;
        break;
    case mpyLow:
        d += "X-Priority: 5" + kCRLF + "Importance: low" + kCRLF;
        break;
    case mpyNormal:
        d += "X-Priority: 3" + kCRLF + "Importance: normal" + kCRLF;
        break;
    }
    d += "MIME-Version: 1.0" + kCRLF;
    d += "Content-Type: multipart/mixed; charset=UTF-8; boundary=\"" + boundary + "\"" + kCRLF;
    // The empty line ends the message headers. The sentence after it lies before the first
    // boundary, where MIME readers ignore it.
    d += kCRLF;
    d += "This is a multi-part message in MIME format." + kCRLF;

    d += "--" + boundary + kCRLF;
    d += (m.IsBodyHtml ? QByteArray("Content-Type: text/html; CharSet=UTF-8")
                       : QByteArray("Content-Type: text/plain; CharSet=UTF-8")) +
         kCRLF;
    d += "Content-Transfer-Encoding: base64" + kCRLF + kCRLF;
    // Base64 keeps accented text in ASCII and lines short, whatever the line lengths in the body.
    d += base64Lines(m.Body.toUtf8());

    QMimeDatabase mimes;
    for (const TPart &p : parts) {
        // Judged by the extension alone, as the content may come from memory with no file of that
        // name: "nota.pdf" gives application/pdf, and an unknown extension
        // application/octet-stream.
        const QByteArray type = mimes.mimeTypeForFile(p.name, QMimeDatabase::MatchExtension).name().toLatin1();
        d += "--" + boundary + kCRLF;
        d += "Content-Type: " + type + "; name=" + quotedName(p.name) + kCRLF;
        d += "Content-Transfer-Encoding: base64" + kCRLF;
        d += "Content-Disposition: attachment" + fileNameParams(p.name) + kCRLF + kCRLF;
        d += base64Lines(p.data);
    }
    // The two hyphens after the boundary mark the end of the last part; the separators before it
    // have them only in front.
    d += "--" + boundary + "--" + kCRLF;
    envelope.data = d;
    return envelope;
}

// Returns true or throws; it does not return false.
bool TKVClientSmtp::Send(const TKVMailMessage &messageMail)
{
    // Composed before any connection, so a bad address or attachment throws without contacting the
    // server.
    const TEnvelope envelope = Compose(messageMail, QDateTime::currentDateTime());

    KVNetCurl::TTransfer transfer;
    const QString host = KVString::Trim(Host);
    if (host.isEmpty())
        throw EKVError(QStringLiteral("Falha de autenticação, verifique as configurações do SMTP.\r\n\r\n") +
                       QStringLiteral("O servidor SMTP não foi informado."));
    // An empty user name means no login: neither name nor password is set, and the encryption
    // check below does not apply.
    const QString user = KVString::Trim(Credentials.UserName);
    // Without TLS the login travels in clear: allowed only straight to this machine.
    const bool viaProxy = UseProxy && !KVString::Trim(Proxy.Host).isEmpty();
    if (!user.isEmpty() && !EnableSSL && !EnableStartTLS && (viaProxy || !KVNetCurl::IsLoopbackHost(host)))
        throw EKVError(QStringLiteral("Falha de autenticação, verifique as configurações do SMTP.\r\n\r\n") +
                       QStringLiteral("O usuário e a senha do SMTP só podem ser enviados por conexão criptografada. "
                                      "Escolha o tipo de conexão \"SSL\" ou \"TLS\" nas configurações do SMTP."));
    // With both flags set, EnableSSL wins: smtps encrypts from the first byte, while smtp connects
    // in clear and switches to TLS afterwards.
    QString url = (EnableSSL ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + host;
    // Without a port in the URL libcurl uses the default one of the scheme.
    if (Port > 0)
        url += QLatin1Char(':') + QString::number(Port);
    url += QStringLiteral("/kelvora"); // the name given in EHLO
    transfer.SetURL(url);
    curl_easy_setopt(transfer.handle(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, instead of going on in
    // clear; the login check above relies on this. The cast matters because curl_easy_setopt reads
    // this option's argument as a long.
    if (EnableSSL || EnableStartTLS)
        curl_easy_setopt(transfer.handle(), CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!user.isEmpty()) {
        // libcurl copies string options, so these temporary byte arrays may end with the
        // statement.
        curl_easy_setopt(transfer.handle(), CURLOPT_USERNAME, user.toUtf8().constData());
        curl_easy_setopt(
            transfer.handle(), CURLOPT_PASSWORD, KVString::Trim(Credentials.Password).toUtf8().constData());
    }
    if (UseProxy) {
        transfer.SetProxy(Proxy.Host, Proxy.Port, Proxy.Credentials.UserName, Proxy.Credentials.Password);
        // Asks the proxy for a CONNECT tunnel, so the SMTP conversation, TLS included, runs with
        // the mail server itself.
        curl_easy_setopt(transfer.handle(), CURLOPT_HTTPPROXYTUNNEL, 1L);
    }
    // 30 seconds to connect, then at most 60 seconds without a byte moved.
    transfer.SetTimeouts(30000, 60000);

    curl_easy_setopt(transfer.handle(), CURLOPT_MAIL_FROM, ("<" + envelope.sender + ">").toUtf8().constData());
    // libcurl copies the text of each entry but not the list given to CURLOPT_MAIL_RCPT, so the
    // list must live until Perform returns.
    curl_slist *rcpt = nullptr;
    for (const QString &r : envelope.recipients)
        rcpt = curl_slist_append(rcpt, ("<" + r + ">").toUtf8().constData());
    curl_easy_setopt(transfer.handle(), CURLOPT_MAIL_RCPT, rcpt);
    transfer.SetUpload(envelope.data);
    // With upload on, libcurl sends the data as a mail message; the size below is cast because
    // that option's argument is read as a curl_off_t.
    curl_easy_setopt(transfer.handle(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(transfer.handle(), CURLOPT_INFILESIZE_LARGE, curl_off_t(envelope.data.size()));

    const bool sent = transfer.Perform();
    // Freed before the result is looked at, since the failure paths below all leave by throwing.
    curl_slist_free_all(rcpt);
    if (sent)
        return true;
    // Failures to connect, to set up TLS, to log in or to get a sensible reply point to the
    // settings, so their text starts by asking the user to check them. Other codes give the
    // transfer's text alone.
    switch (transfer.Code()) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        throw EKVError(QStringLiteral("Falha de autenticação, verifique as configurações do SMTP.\r\n\r\n") +
                       transfer.ErrorText());
    default:
        break;
    }
    throw EKVError(transfer.ErrorText());
}
