/*
 * Sends one JSON call at a time to the API server over libcurl and keeps the answer. A caller sets
 * the address, fills in the request and runs Execute, which builds the body with BuildContent,
 * posts it and stores the answer in m_response. Transport errors and statuses of 400 or more raise
 * EKVError, while a firewall page under a lower status only sets HasError, its text made readable
 * by HtmlToText. The parameters are emptied after every call; method, route and credentials stay
 * for the next.
 */
#include "framework/net/kv_api_server_client.h"

#include "framework/net/kv_json.h"
#include "framework/net/kv_net_curl.h"
#include "framework/net/kv_net_json_text.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"

#include <QFile>
#include <QStringList>

namespace {
const QString kContentType = QStringLiteral("application/json; charset=utf-8");

const QString kMsgCredenciais = QStringLiteral(
    "Credenciais de Autenticação inválidas.\r\n\r\nVerifique seu usuário e senha e tente novamente !");
const QString kMsgBloqueio = QStringLiteral(
    "Várias tentativas de acesso com Credenciais de Autenticação inválidas.\r\n\r\n"
    "Verifique seu usuário e senha, AGUARDE 2 minutos, e tente novamente.");
const QString kMsgSemTLS = QStringLiteral(
    "As credenciais de acesso ao servidor da API só podem ser enviadas por conexão segura (https). "
    "Verifique o endereço do servidor nas configurações.");

QString paramValueText(const QVariant &value) { return value.isNull() ? QString() : value.toString(); }

// Empties the parameters when the call ends, however it ends.
struct TParamsReset {
    QMap<QString, QVariant> &params;
    QStringList &order;
    ~TParamsReset()
    {
        params.clear();
        order.clear();
    }
};
} // namespace

TKVAPIServerClient::TKVAPIServerClient() = default;

void TKVAPIServerClient::SetAddress(const QString &address)
{
    QString text = KVString::Trim(address);
    THTTPProtocol protocol = enHTTPS;
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        protocol = enHTTP;
        text = text.mid(7);
    } else if (text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        text = text.mid(8);
    }
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    int port = protocol == enHTTPS ? 443 : 80;
    if (colon >= 0) {
        bool ok = false;
        port = text.mid(colon + 1).toInt(&ok);
        // All that follows the colon must be a number from 1 to 65535, so "srv:80/x" raises too.
        if (!ok || port <= 0 || port > 65535)
            throw EKVError(QStringLiteral("A porta do endereço do servidor da API é inválida: ") + address);
        text = text.left(colon);
    }
    // Assigned only after the checks, so a refused address leaves the old one whole.
    Protocol = protocol;
    Server = text;
    Port = port;
}

QString
TKVAPIServerClient::BuildContent(const QString &method, const QMap<QString, QVariant> &params, const QStringList &order)
{
    QString body = QStringLiteral("{\"method\":") + KVNetJson::QuoteAscii(method) + QStringLiteral(",\"params\":");
    if (params.isEmpty())
        return body + QStringLiteral("null}");
    // Listed names come first, in their order and once each; a listed name without a parameter is
    // dropped. The rest follow in the map's key order: parameters a, b, c with order c, x give c,
    // a, b.
    QStringList names;
    for (const QString &name : order)
        if (params.contains(name) && !names.contains(name))
            names << name;
    for (auto it = params.begin(); it != params.end(); ++it)
        if (!names.contains(it.key()))
            names << it.key();
    QStringList members;
    for (const QString &name : names) {
        const QString text = paramValueText(params.value(name));
        QJsonValue parsed;
        QString value;
        // Text that is itself a JSON object, array, true, false or null goes in as that value; the
        // rest is quoted. So the text true becomes a boolean, but 15 stays the text "15".
        if (KVNetJson::Parse(text, &parsed) &&
            (parsed.isObject() || parsed.isArray() || parsed.isBool() || parsed.isNull()))
            value = KVNetJson::WriteAscii(parsed);
        else
            value = KVNetJson::QuoteAscii(text);
        members << KVNetJson::QuoteAscii(name.toLower()) + QLatin1Char(':') + value;
    }
    return body + QLatin1Char('{') + members.join(QLatin1Char(',')) + QStringLiteral("}}");
}

QString TKVAPIServerClient::HtmlToText(const QString &html)
{
    qsizetype start = html.indexOf(QLatin1String("</title>"));
    bool inTag = false;
    if (start < 0) {
        start = 0;
        // Without a title the scan starts as if inside a tag, so what comes before the first
        // closing bracket is dropped.
        inTag = true;
    }
    QString kept;
    bool lastBlank = false;
    for (qsizetype i = start; i < html.size(); ++i) {
        const QChar c = html.at(i);
        // A quote or a null character also counts as the start of a tag: copying resumes at the
        // next closing bracket.
        if (c == QLatin1Char('<') || c == QLatin1Char('"') || c == QLatin1Char('\'') || c.unicode() == 0)
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        if (inTag)
            continue;
        const bool blank = c == QLatin1Char(' ');
        if (blank && lastBlank)
            continue;
        lastBlank = blank;
        kept += c;
    }
    // The bracket that ends a tag clears inTag before the test above and so is copied; it is taken
    // out here.
    kept.remove(QLatin1Char('>'));
    kept = kept.trimmed();

    QString out;
    int lineFeeds = 0;
    for (const QChar c : kept) {
        // At most two line feeds in a row are kept. Blanks between them do not restart the count,
        // so five empty lines shrink to one.
        if (c == QLatin1Char('\n')) {
            ++lineFeeds;
            if (lineFeeds < 3)
                out += c;
            continue;
        }
        if (c != QLatin1Char(' ') && c != QLatin1Char('\''))
            lineFeeds = 0;
        out += c;
    }
    return out;
}

void TKVAPIServerClient::Execute()
{
    // Stands before anything that can raise, so even a missing server address empties the
    // parameters.
    TParamsReset reset{m_request.Params, m_request.ParamsOrder};
    long status = 0;
    try {
        m_response.m_hasError = false;

        if (KVString::Trim(Server).isEmpty())
            throw EKVError(KVNetSettings::APIServerAddressMissing());
        const QString scheme = Protocol == enHTTPS ? QStringLiteral("https") : QStringLiteral("http");
        // The whole address is lower-cased, route included: "Core/Endereco" ends up as
        // "/apis/core/endereco".
        m_request.URI =
            (QStringLiteral("%1://%2:%3/apis/").arg(scheme, Server).arg(Port) + m_request.ResourceName).toLower();

        m_request.Content = BuildContent(m_request.Method, m_request.Params, m_request.ParamsOrder);
        m_request.ContentStream = m_request.Content.toLatin1(); // the writer leaves only ASCII
        m_response.m_stream.clear();
        m_response.m_header.clear();
        m_response.m_requestID.clear();
        m_response.m_result.clear();

        m_request.Header.clear();
        m_request.Header.insert(QStringLiteral("Content-Type"), kContentType);
        m_request.Header.insert(QStringLiteral("x-kelvora-application"),
                                m_request.ProductKey + QLatin1Char(';') + m_request.ProductVersion);

        KVNetCurl::TTransfer transfer;
        QStringList lines;
        for (auto it = m_request.Header.begin(); it != m_request.Header.end(); ++it)
            lines << it.key().toLower() + QStringLiteral(": ") + it.value();
        lines << QStringLiteral("Expect:"); // no "100-continue" round trip
        transfer.SetHeaders(lines);
        transfer.SetURL(m_request.URI);
        transfer.SetProxy(&m_proxy);
        if (!KVString::Trim(CAFile).isEmpty())
            curl_easy_setopt(transfer.handle(), CURLOPT_CAINFO, QFile::encodeName(CAFile).constData());
        if (!KVString::Trim(m_basic.Username).isEmpty()) {
            // Basic authentication only encodes the password, so over http the call is refused
            // before anything is sent, unless ClearTextAllowed accepts the server and proxy.
            if (Protocol != enHTTPS && !KVNetCurl::ClearTextAllowed(Server, &m_proxy))
                throw EKVError(kMsgSemTLS);
            curl_easy_setopt(transfer.handle(), CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
            curl_easy_setopt(transfer.handle(), CURLOPT_USERNAME, m_basic.Username.toUtf8().constData());
            curl_easy_setopt(transfer.handle(), CURLOPT_PASSWORD, m_basic.Password.toUtf8().constData());
        }
        transfer.SetTimeouts(m_request.TimeOut, m_request.ReadTimeout);
        curl_easy_setopt(transfer.handle(), CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are not followed, so credentials and body are not passed on to another
        // address; a 3xx status is below 400 and counts as an answer.
        curl_easy_setopt(transfer.handle(), CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(transfer.handle(), CURLOPT_POST, 1L);
        // The size goes first, since COPYPOSTFIELDS copies that many bytes at once.
        curl_easy_setopt(transfer.handle(), CURLOPT_POSTFIELDSIZE, long(m_request.ContentStream.size()));
        curl_easy_setopt(transfer.handle(), CURLOPT_COPYPOSTFIELDS, m_request.ContentStream.constData());

        const bool done = transfer.Perform();
        // Taken before the failure is raised, so the handler below can tell a 403 even then; it
        // stays 0 when the error comes before the transfer.
        status = transfer.Status();
        if (!done)
            throw EKVError(transfer.ErrorText());

        m_response.m_stream = transfer.Body();
        m_response.m_result = QString::fromUtf8(m_response.m_stream);
        const QString upper = m_response.m_result.toUpper();
        for (const auto &[name, value] : transfer.Headers()) {
            if (KVString::Trim(name).isEmpty())
                continue;
            m_response.m_header.insert(name, value);
            // All of these signs are needed together; a JSON answer that merely quotes "!DOCTYPE"
            // in a text is not taken for a firewall page.
            if (name.trimmed().compare(QLatin1String("x-cache"), Qt::CaseInsensitive) == 0 &&
                value.contains(QLatin1String("MISS")) && upper.contains(QLatin1String("!DOCTYPE")) &&
                !TKVJSON::ValidateJSON(m_response.m_result)) {
                m_response.m_hasError = true;
                // Set in the error object only. The local status keeps the real code, so a page
                // with status 200 returns normally, with HasError true.
                m_response.m_error.m_statusErro = 403;
                m_response.m_error.Code = QStringLiteral("Firewall");
                m_response.m_error.Message = HtmlToText(m_response.m_result);
                break;
            }
        }
        m_response.m_requestID = m_response.m_header.value(QStringLiteral("x-kelvora-request-id"));

        if (status == 401)
            throw EKVError(kMsgCredenciais);
        if (status >= 400)
            throw EKVError(QStringLiteral("Erro: ") + QString::number(status) + QLatin1Char('\n') +
                           m_response.m_result);
    } catch (const EKVError &) {
        // The text about waiting replaces whatever was raised, the server's own message included.
        if (status == 403)
            throw EKVError(kMsgBloqueio);
        throw;
    }
}

namespace TKVHttpClientUI {

int MessageBox(const TKVAPIServerResponseError &ResponseError)
{
    QString detail = ResponseError.Message;
    // The server's text may hold the line break as four typed characters, backslash r backslash n;
    // they become one real line feed.
    detail.replace(QLatin1String("\\r\\n"), QLatin1String("\n"), Qt::CaseInsensitive);
    const QString text = QStringLiteral("Status: ") + QString::number(ResponseError.StatusErro()) +
                         QStringLiteral(" - ") + ResponseError.Code + QLatin1Char('\n') + QStringLiteral("Detalhe: ") +
                         QLatin1Char('\n') + detail;
    return KVUserInterface::Current().MessageBox(
        text, QStringLiteral("Erro ao acessar o servidor"), KVMsg::OK | KVMsg::IconStop);
}

QString GetMsgTituloErroComunicacao() { return QStringLiteral("Erro ao tentar acessar a API"); }

} // namespace TKVHttpClientUI
