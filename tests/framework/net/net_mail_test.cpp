/*
 * Tests composing and sending mail with TKVClientSmtp against a local Python SMTP server. The
 * helpers start that server with a known login and build a matching client and message; the server
 * writes what it accepts to msg-1.json (the envelope) and msg-1.eml (the raw mail) in a temporary
 * folder, which the tests then read. Compose is also tested by itself, without a server. The
 * failure tests compare error texts, because connection, TLS and login problems share one
 * authentication prefix that attachment and recipient errors must not be confused with.
 */
#include "framework/net/kv_net_mail.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_files.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace net_mail_test {

using namespace diops::test;

namespace {
const QString kUser = QStringLiteral("remetente@teste.local");
const QString kPassword = QStringLiteral("senha-smtp");

// The folder must outlive the server that writes into it, so callers declare out first and it is
// destroyed last. Options in extra go after the login arguments.
TPythonServer startSmtp(const TempFolder &out, QStringList extra = {})
{
    // Returning the temporary directly builds the server in the caller's variable, so it needs no
    // copy or move.
    return TPythonServer(QStringLiteral("net_smtp_server.py"),
                         QStringList{QStringLiteral("--out"),
                                     out.path(),
                                     QStringLiteral("--user"),
                                     kUser,
                                     QStringLiteral("--password"),
                                     kPassword} +
                             extra);
}

TKVClientSmtp client(int port)
{
    // The spaces around the host are deliberate: tests that send through this helper also show
    // that the client copes with them.
    TKVClientSmtp smtp(QStringLiteral(" 127.0.0.1 "), port);
    smtp.Credentials.UserName = kUser;
    smtp.Credentials.Password = kPassword;
    return smtp;
}

// From stays unset, so the sender has to come from the login name unless a test sets one. The body
// holds markup although IsBodyHtml keeps its default of false.
TKVMailMessage message()
{
    TKVMailMessage m;
    m.To << TKVMailAddress(QStringLiteral("ana@teste.local")) << TKVMailAddress(QStringLiteral("bia@teste.local"));
    m.BCC << TKVMailAddress(QStringLiteral("oculto@teste.local"));
    m.Subject = QStringLiteral("Relatório do trimestre");
    m.Body = QStringLiteral("<b>Olá</b>, segue o relatório.");
    return m;
}

// Splits a multipart body into its parts (headers + content) by the boundary of the message.
QList<QByteArray> partsOf(const QByteArray &mail)
{
    // Expects the boundary in quotes; without a match the list is empty and the caller's count of
    // parts fails.
    const QRegularExpression re(QStringLiteral("boundary=\"([^\"]+)\""));
    const auto match = re.match(QString::fromLatin1(mail));
    if (!match.hasMatch())
        return {};
    // In the body a delimiter is the boundary with two hyphens in front, which also keeps the
    // search from stopping at the header that declares it.
    const QByteArray boundary = "--" + match.captured(1).toLatin1();
    QList<QByteArray> parts;
    qsizetype pos = mail.indexOf(boundary);
    while (pos >= 0) {
        const qsizetype start = pos + boundary.size();
        // Two more hyphens after the delimiter mark the end of the multipart body, so what follows
        // is not a part.
        if (mail.mid(start, 2) == "--")
            break;
        const qsizetype next = mail.indexOf(boundary, start);
        parts << mail.mid(start, next - start).trimmed();
        pos = next;
    }
    return parts;
}

// The content begins 4 bytes after the start of the blank line, past both CRLF pairs. The line
// breaks that wrap the base64 text are removed before decoding.
QByteArray decodedContent(const QByteArray &part)
{
    const qsizetype blank = part.indexOf("\r\n\r\n");
    QByteArray b64 = part.mid(blank + 4);
    b64.replace("\r\n", "");
    return QByteArray::fromBase64(b64);
}

// Returns the error text, or an empty string when Send raised no EKVError. The boolean result of
// Send is dropped, so tests of success call Send themselves.
QString sendError(TKVClientSmtp &smtp, const TKVMailMessage &m)
{
    try {
        smtp.Send(m);
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}
} // namespace

TEST(Mail, MessageDefaults)
{
    TKVMailMessage m;
    EXPECT_EQ(m.Priority, mpyHigh);
    EXPECT_FALSE(m.IsBodyHtml);
    TKVClientSmtp smtp;
    EXPECT_EQ(smtp.Port, 0);
    EXPECT_FALSE(smtp.EnableSSL);
    EXPECT_FALSE(smtp.UseProxy);
}

TEST(Mail, SendsMultipartWithAttachmentsToTheServer)
{
    TempFolder out;
    TempFolder files;
    // The explicit length keeps the zero byte, where a plain C string would end: 17 characters,
    // 0x00, 0xff and the literal's own terminator make 20 bytes.
    const QByteArray fileBytes("%PDF-1.4 conteudo\x00\xff", 20);
    {
        // The inner block closes the file, so its bytes are on disk before Send reads the
        // attachment.
        QFile f(files.file(QStringLiteral("relatório.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fileBytes);
    }
    TPythonServer server = startSmtp(out);
    ASSERT_TRUE(server.ok()) << server.errors().toStdString();

    TKVClientSmtp smtp = client(server.port());
    TKVMailMessage m = message();
    // A display name of blanks counts as none: with no address either, the From header below shows
    // the login name in both places.
    m.From.DisplayName = QStringLiteral("   ");
    m.Attachments << TKVAttachment(files.file(QStringLiteral("relatório.pdf")));
    // No such file exists. Because Content is filled, the data comes from there and the path
    // supplies just the name dados.txt.
    TKVAttachment fromContent(QStringLiteral("/nao/existe/dados.txt"));
    fromContent.Content = QString::fromLatin1(QByteArray("linha 1\nlinha 2").toBase64());
    // The attachment with a blank path is skipped, which leaves the body and two attachments: the
    // 3 parts counted below.
    m.Attachments << fromContent << TKVAttachment(QStringLiteral("  "));
    ASSERT_TRUE(smtp.Send(m));

    const QJsonObject envelope = QJsonDocument::fromJson(ReadFile(out.file(QStringLiteral("msg-1.json")))).object();
    EXPECT_EQ(envelope.value(QStringLiteral("from")).toString(), kUser);
    // The envelope lists the BCC address after the To addresses so that the copy is delivered,
    // while the mail text must not mention it.
    EXPECT_EQ(envelope.value(QStringLiteral("to")).toArray(),
              (QJsonArray{QStringLiteral("ana@teste.local"),
                          QStringLiteral("bia@teste.local"),
                          QStringLiteral("oculto@teste.local")}));
    EXPECT_EQ(envelope.value(QStringLiteral("helo")).toString(), QStringLiteral("kelvora"));
    EXPECT_EQ(envelope.value(QStringLiteral("login")).toString(), kUser);

    const QByteArray mail = ReadFile(out.file(QStringLiteral("msg-1.eml")));
    EXPECT_TRUE(mail.contains(QByteArray("From: \"" + kUser.toLatin1() + "\" <" + kUser.toLatin1() + ">\r\n")));
    EXPECT_TRUE(mail.contains("To: ana@teste.local, bia@teste.local\r\n"));
    EXPECT_FALSE(mail.contains("oculto@"));
    EXPECT_TRUE(mail.contains(
        QByteArray("Subject: =?UTF-8?B?" + QStringLiteral("Relatório do trimestre").toUtf8().toBase64() + "?=")));
    // The message keeps its default priority, mpyHigh, which is written as 1; mpyLow is written as
    // 5 in the next test.
    EXPECT_TRUE(mail.contains("X-Priority: 1\r\n"));
    EXPECT_TRUE(mail.contains("Content-Type: multipart/mixed;"));
    const QList<QByteArray> parts = partsOf(mail);
    ASSERT_EQ(parts.size(), 3);
    // The body is sent as plain text, tags included, because IsBodyHtml is false.
    EXPECT_TRUE(parts[0].startsWith("Content-Type: text/plain; CharSet=UTF-8\r\nContent-Transfer-Encoding: base64"));
    EXPECT_EQ(QString::fromUtf8(decodedContent(parts[0])), QStringLiteral("<b>Olá</b>, segue o relatório."));
    EXPECT_TRUE(parts[1].contains("Content-Type: application/pdf;"));
    // A file name outside ASCII takes the extended form with percent-encoded UTF-8, where ó
    // becomes %C3%B3. The ASCII name dados.txt stays a plain quoted string.
    EXPECT_TRUE(parts[1].contains("Content-Disposition: attachment; filename*=UTF-8''relat%C3%B3rio.pdf"));
    EXPECT_EQ(decodedContent(parts[1]), fileBytes);
    EXPECT_TRUE(parts[2].contains("Content-Disposition: attachment; filename=\"dados.txt\""));
    EXPECT_EQ(decodedContent(parts[2]), QByteArray("linha 1\nlinha 2"));
}

TEST(Mail, HtmlBodyAndPriorityAndSender)
{
    // No server is started: Compose returns the sender and the mail data for inspection.
    TKVClientSmtp smtp(QStringLiteral("127.0.0.1"), 25);
    smtp.Credentials.UserName = kUser;
    TKVMailMessage m = message();
    m.IsBodyHtml = true;
    m.Priority = mpyLow;
    m.From = TKVMailAddress(QStringLiteral("contato@teste.local"), QStringLiteral("Operadora Ação"));
    // The semicolon list must come out separated by commas, as a mail header requires.
    m.ReplyTo = QStringLiteral("a@teste.local; b@teste.local");
    const auto envelope = smtp.Compose(m, QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
    // An explicit From address takes the place of the login name as envelope sender.
    EXPECT_EQ(envelope.sender, QStringLiteral("contato@teste.local"));
    EXPECT_TRUE(envelope.data.contains(QByteArray(
        "From: =?UTF-8?B?" + QStringLiteral("Operadora Ação").toUtf8().toBase64() + "?= <contato@teste.local>\r\n")));
    EXPECT_TRUE(envelope.data.contains("Reply-To: a@teste.local, b@teste.local\r\n"));
    EXPECT_TRUE(envelope.data.contains("X-Priority: 5\r\n"));
    EXPECT_TRUE(envelope.data.contains("Content-Type: text/html; CharSet=UTF-8\r\n"));

    // A line break inside the subject must not begin a new header line. In an address the same
    // text is refused with an error, not cleaned up.
    m.Subject = QStringLiteral("a\r\nBcc: intruso@teste.local");
    EXPECT_FALSE(smtp.Compose(m, QDateTime::currentDateTime()).data.contains("\r\nBcc:"));
    m.To << TKVMailAddress(QStringLiteral("x@y\r\nBcc: z@w"));
    EXPECT_THROW(smtp.Compose(m, QDateTime::currentDateTime()), EKVError);
}

TEST(Mail, AttachmentErrorsStopBeforeConnecting)
{
    TKVClientSmtp smtp(QStringLiteral("127.0.0.1"), 9); // nothing listens: a connection would fail differently
    smtp.Credentials.UserName = kUser;
    TKVMailMessage m = message();
    m.Attachments << TKVAttachment(QStringLiteral("/nao/existe/anexo.pdf"));
    EXPECT_EQ(sendError(smtp, m), QStringLiteral("Anexo de arquivo não encontrado: /nao/existe/anexo.pdf"));
    // Clearing the list matters: the missing file would otherwise raise first and hide the base64
    // error.
    m.Attachments.clear();
    TKVAttachment bad(QStringLiteral("x.bin"));
    bad.Content = QStringLiteral("não é base64!");
    m.Attachments << bad;
    EXPECT_TRUE(sendError(smtp, m).contains(QLatin1String("base64")));
}

TEST(Mail, ConnectionAndLoginFailuresAreAuthenticationErrors)
{
    // A wrong password, a missing STARTTLS offer and a failed handshake all have to begin with
    // this same text.
    const QString prefix = QStringLiteral("Falha de autenticação, verifique as configurações do SMTP.\r\n\r\n");
    TempFolder out;
    TPythonServer server = startSmtp(out);
    ASSERT_TRUE(server.ok());
    TKVClientSmtp wrong = client(server.port());
    wrong.Credentials.Password = QStringLiteral("errada");
    EXPECT_TRUE(sendError(wrong, message()).startsWith(prefix));

    // "TLS" requires STARTTLS: a server that does not offer it is refused.
    TKVClientSmtp startTls = client(server.port());
    startTls.EnableStartTLS = true;
    EXPECT_TRUE(sendError(startTls, message()).startsWith(prefix));
    // "SSL" speaks TLS at once: a plain server fails the handshake.
    TKVClientSmtp ssl = client(server.port());
    ssl.EnableSSL = true;
    EXPECT_TRUE(sendError(ssl, message()).startsWith(prefix));
    // One folder served the three attempts, so this shows that none of them delivered a mail.
    EXPECT_FALSE(QFile::exists(out.file(QStringLiteral("msg-1.eml"))));
}

TEST(Mail, LoginWithoutTlsGoesOnlyStraightToThisMachine)
{
    // Compared in full, because an ordinary login failure begins with the same first line.
    const QString refused = QStringLiteral(
        "Falha de autenticação, verifique as configurações do SMTP.\r\n\r\n"
        "O usuário e a senha do SMTP só podem ser enviados por conexão criptografada. "
        "Escolha o tipo de conexão \"SSL\" ou \"TLS\" nas configurações do SMTP.");
    TempFolder out;
    TPythonServer server = startSmtp(out);
    ASSERT_TRUE(server.ok());
    // Connection type "Nenhum" to another host, and to this machine through a proxy.
    TKVClientSmtp remote = client(25);
    // Names under .invalid do not resolve, so getting exactly this text shows that the refusal
    // does not depend on reaching the host.
    remote.Host = QStringLiteral("smtp.exemplo.invalid");
    EXPECT_EQ(sendError(remote, message()), refused);
    TKVClientSmtp proxied = client(server.port());
    proxied.UseProxy = true;
    proxied.Proxy.Host = QStringLiteral("127.0.0.1");
    proxied.Proxy.Port = 9;
    EXPECT_EQ(sendError(proxied, message()), refused);
    EXPECT_FALSE(QFile::exists(out.file(QStringLiteral("msg-1.json"))));
    // Without a login nothing secret goes: the connection is tried.
    remote.Credentials = TKVCredentials();
    // The attempt may still fail, as the host does not exist; what counts is that the reason is a
    // different one.
    EXPECT_NE(sendError(remote, message()), refused);
    // Straight to this machine the login goes (the test servers).
    TKVClientSmtp local = client(server.port());
    EXPECT_TRUE(local.Send(message()));
}

TEST(Mail, SelfSignedCertificatesAreRefused)
{
    const QString prefix = QStringLiteral("Falha de autenticação, verifique as configurações do SMTP.\r\n\r\n");
    TempFolder out;
    // Two servers cover both ways into TLS: an upgrade after connecting in plain text, and
    // encryption from the first byte.
    TPythonServer starttls = startSmtp(out, {QStringLiteral("--starttls")});
    TPythonServer implicit = startSmtp(out, {QStringLiteral("--implicit-tls")});
    ASSERT_TRUE(starttls.ok() && implicit.ok());
    TKVClientSmtp a = client(starttls.port());
    a.EnableStartTLS = true;
    const QString messageA = sendError(a, message());
    EXPECT_TRUE(messageA.startsWith(prefix)) << messageA.toStdString();
    // Looking for the word certificate tells this failure apart from a wrong password, which has
    // the same prefix.
    EXPECT_TRUE(messageA.contains(QLatin1String("certificate"), Qt::CaseInsensitive)) << messageA.toStdString();
    TKVClientSmtp b = client(implicit.port());
    b.EnableSSL = true;
    const QString messageB = sendError(b, message());
    EXPECT_TRUE(messageB.startsWith(prefix) && messageB.contains(QLatin1String("certificate"), Qt::CaseInsensitive))
        << messageB.toStdString();
    // Without TLS the server that requires STARTTLS refuses the login.
    TKVClientSmtp plain = client(starttls.port());
    EXPECT_TRUE(sendError(plain, message()).startsWith(prefix));
}

TEST(Mail, RefusedRecipientRaisesServerError)
{
    TempFolder out;
    TPythonServer server = startSmtp(out, {QStringLiteral("--refuse"), QStringLiteral("bia@teste.local")});
    ASSERT_TRUE(server.ok());
    TKVClientSmtp smtp = client(server.port());
    // The trailing underscore is needed: a variable called message would hide the helper of that
    // name inside its own initializer.
    const QString message_ = sendError(smtp, message());
    EXPECT_FALSE(message_.isEmpty());
    // Recipients are sent after the login has succeeded, so this error must not carry the
    // authentication prefix.
    EXPECT_FALSE(message_.startsWith(QStringLiteral("Falha de autenticação"))) << message_.toStdString();
}

} // namespace net_mail_test
