/*
 * Runs blocking HTTP transfers on one libcurl easy handle and turns the outcome into status,
 * headers, body and an error phrase for the user. The setters leave their options on the handle or
 * in the object, where they stay for later calls; Perform clears the previous results and libcurl
 * then calls back into the object for headers, body, upload and progress. A callback that stops
 * the transfer leaves a flag with the reason, and Perform looks at those flags before libcurl's
 * own code. Connect time, silence and the overall deadline are limited separately.
 */
#include "framework/net/kv_net_curl.h"

#include "framework/net/kv_net_curl_library.h"

#include "framework/data/kv_structs.h"
#include "framework/system/kv_system_strings.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace KVNetCurl {

namespace {
// How early the library's overall time-out may end against the deadline's own clock.
constexpr qint64 kFolgaDoPrazoMs = 20;

void globalInit()
{
    // The library's global set-up must come before the first handle; call_once makes other threads
    // wait until it is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

qint64 nowMs()
{
    // Counts from the first call, so only differences between two readings mean anything.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
} // namespace

bool IsLoopbackHost(const QString &host)
{
    QString h = KVString::Trim(host).toLower();
    // An IPv6 address may come in the brackets of a URL: "[::1]" becomes "::1". A port is not
    // removed, so "localhost:80" does not match.
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    if (h == QLatin1String("localhost"))
        return true;
    const QByteArray text = h.toLatin1();
    unsigned char v4[4];
    // The whole 127.x.x.x block counts, such as 127.5.0.1. inet_pton wants all four numbers, so
    // the short form "127.1" is not taken as loopback.
    if (inet_pton(AF_INET, text.constData(), v4) == 1)
        return v4[0] == 127;
    unsigned char v6[16];
    static const unsigned char loopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // Comparing the bytes accepts any spelling of the address, "0:0:0:0:0:0:0:1" as well as "::1".
    return inet_pton(AF_INET6, text.constData(), v6) == 1 && std::memcmp(v6, loopback6, 16) == 0;
}

bool UsesProxy(const TKVProxyServerStruct *proxy)
{
    // A proxy that is enabled but has a blank host counts as none; SetProxy relies on the same
    // test.
    return proxy && proxy->EnableProxy && !KVString::Trim(proxy->Host).isEmpty();
}

bool ClearTextAllowed(const QString &host, const TKVProxyServerStruct *proxy)
{
    // With a proxy even a request for a loopback host first goes to the proxy, so the host alone
    // does not settle it.
    return IsLoopbackHost(host) && !UsesProxy(proxy);
}

TTransfer::TTransfer()
{
    globalInit();
    m_curl = curl_easy_init();
    if (!m_curl) {
        // Every Perform then says why.
        m_unavailable = Library().MissingText();
        if (m_unavailable.isEmpty())
            m_unavailable = QStringLiteral("Não foi possível preparar a comunicação com o servidor.");
        return;
    }
    // The handle keeps plain pointers to this buffer and, below, to the object itself, so the
    // object must stay at the same address while the handle exists.
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // Keeps the library from using signals for its time-outs, which does not go well with several
    // threads.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    // Two separate checks: this one wants a certificate chain that leads to a trusted authority,
    // the next one (value 2) wants the certificate's name to match the host.
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &TTransfer::onWrite);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &TTransfer::onHeader);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &TTransfer::onProgress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    // Progress calls are off by default; without this line onProgress would never run and the read
    // time-out would have no effect.
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    SetProxy(nullptr);
}

TTransfer::~TTransfer()
{
    // The handle goes first because it still points to the header list, which the library does not
    // copy.
    curl_easy_cleanup(m_curl);
    curl_slist_free_all(m_headerList);
}

void TTransfer::SetURL(const QString &url) { curl_easy_setopt(m_curl, CURLOPT_URL, url.toUtf8().constData()); }

void TTransfer::SetHeaders(const QStringList &lines)
{
    // Between this line and the last one the handle points to a freed list, so no transfer may run
    // meanwhile. An empty list of lines ends as a null pointer, which removes the custom headers.
    curl_slist_free_all(m_headerList);
    m_headerList = nullptr;
    for (const QString &line : lines)
        m_headerList = curl_slist_append(m_headerList, line.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headerList);
}

void TTransfer::SetTimeouts(int connectMs, int readMs)
{
    // Negative values become 0. For connecting, 0 means the library's default limit; for reading,
    // it turns off the silence check in onProgress.
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, long(qMax(0, connectMs)));
    m_readTimeoutMs = qMax(0, readMs);
}

void TTransfer::SetProxy(const TKVProxyServerStruct *proxy)
{
    if (UsesProxy(proxy))
        SetProxy(proxy->Host, proxy->Port, proxy->Username, proxy->Password);
    else
        SetProxy(QString(), 0, QString(), QString());
}

void TTransfer::SetProxy(const QString &host, int port, const QString &user, const QString &password)
{
    if (KVString::Trim(host).isEmpty()) {
        // An empty proxy text turns off the proxy variables of the environment as well.
        curl_easy_setopt(m_curl, CURLOPT_PROXY, "");
        return;
    }
    curl_easy_setopt(m_curl, CURLOPT_PROXY, KVString::Trim(host).toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_PROXYPORT, long(port));
    // An empty exception list sends all hosts through the proxy, even those that the environment's
    // no_proxy variable names.
    curl_easy_setopt(m_curl, CURLOPT_NOPROXY, "");
    if (!user.isEmpty()) {
        curl_easy_setopt(m_curl, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(m_curl, CURLOPT_PROXYUSERNAME, user.toUtf8().constData());
        curl_easy_setopt(m_curl, CURLOPT_PROXYPASSWORD, password.toUtf8().constData());
    }
}

void TTransfer::SetUpload(const QByteArray &data)
{
    m_upload = data;
    m_uploadSource = nullptr;
    m_uploadPos = 0;
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &TTransfer::onRead);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
    // Lets the library go back in the data when it has to send it again, for instance after a
    // redirect or an authentication round.
    curl_easy_setopt(m_curl, CURLOPT_SEEKFUNCTION, &TTransfer::onSeek);
    curl_easy_setopt(m_curl, CURLOPT_SEEKDATA, this);
}

void TTransfer::SetPostBody(const IUploadSource &source)
{
    // Must come before the next line: it registers the callbacks but also clears m_uploadSource.
    // Only the address of the source is kept, so the source must live until Perform returns.
    SetUpload(QByteArray());
    m_uploadSource = &source;
    curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
    // Without post fields the library reads the body through the callback.
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, static_cast<const char *>(nullptr));
    // The size is announced now, so the source must not grow or shrink before the transfer.
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(source.Size()));
}

qint64 TTransfer::uploadSize() const { return m_uploadSource ? m_uploadSource->Size() : m_upload.size(); }

void TTransfer::SetDeadline(const QDeadlineTimer &deadline, const QString &message)
{
    // The deadline is a point in time, not a duration: several calls to Perform share what is left
    // of it.
    m_deadline = deadline;
    m_deadlineMessage = message;
}

namespace {

// CURLE_TOO_LARGE of newer libraries (8.6 on): a header or another field of the
// reply past the library's limit.
constexpr int kCurlTooLarge = 100;

// What the transfer knows beside the library's result.
struct TFatos {
    // The proxy's answer to the tunnel (CONNECT); 0 without one.
    long ProxyStatus = 0;
    // The request went out and the reply's header did not end.
    bool CabecalhoAberto = false;
};

// What failed, in the user's words, and whether the library's text still tells more.
struct TCausa {
    QString Frase;
    bool Detalhe = true;
};

// Groups thousands in the Brazilian way: 307859 becomes "307.859".
QString bytes(qlonglong n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

// Goes from the most specific evidence to the least: the library's text on header size, an
// unfinished header, the proxy's refusal, and only then the result code. The causes with Detalhe
// false say enough without the library's text.
TCausa curlCause(CURLcode code, const QString &text, const TFatos &fatos)
{
    const QString lower = text.toLower();
    // "Too large response headers: 307859 > 307200": all the header lines together.
    static const QRegularExpression cabecalhos(QStringLiteral("too large response headers: (\\d+) > (\\d+)"));
    // The first number is what arrived and the second the limit, the reverse of their order in the
    // phrase.
    if (const QRegularExpressionMatch m = cabecalhos.match(lower); m.hasMatch())
        return {QStringLiteral("O cabeçalho da resposta do servidor passou do limite de %1 bytes (chegaram %2) e "
                               "a leitura foi interrompida.")
                    .arg(bytes(m.captured(2).toLongLong()), bytes(m.captured(1).toLongLong())),
                false};
    // The open header is what tells the two cases apart: the same codes after a finished header
    // reach the switch and get their general phrases.
    if (fatos.CabecalhoAberto && (code == CURLE_OUT_OF_MEMORY || int(code) == kCurlTooLarge))
        // The library stops a header line that never ends at its limit, and this
        // library calls that a lack of memory.
        return {QStringLiteral("O cabeçalho da resposta do servidor não termina: passou do tamanho que a "
                               "comunicação aceita e a leitura foi interrompida."),
                false};
    // Looked at before the code, which does not say that it was the proxy that refused. 0 (no
    // tunnel) and 2xx go on to the switch.
    if (fatos.ProxyStatus >= 300) {
        if (fatos.ProxyStatus == 407)
            return {QStringLiteral("O servidor proxy recusou o usuário ou a senha do proxy (código HTTP 407).")};
        return {QStringLiteral("O servidor proxy recusou a conexão com o servidor (código HTTP %1).")
                    .arg(fatos.ProxyStatus)};
    }
    // Compared as int because kCurlTooLarge is a constant of this file and not a value of the
    // enumeration.
    switch (int(code)) {
    case CURLE_PEER_FAILED_VERIFICATION:
        // One code covers both a wrong name and an untrusted chain, and only the library's text
        // separates them; a text without these words gets the general phrase.
        if (lower.contains(QLatin1String("subject name")) || lower.contains(QLatin1String("does not match")) ||
            lower.contains(QLatin1String("host name")))
            return {QStringLiteral("O nome do servidor não confere com o nome do seu certificado.")};
        return {QStringLiteral("O certificado do servidor não é confiável.")};
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return {QStringLiteral("O certificado do servidor não é confiável.")};
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return {QStringLiteral("Os certificados de autoridades configurados não puderam ser lidos.")};
    case CURLE_SSL_CONNECT_ERROR:
        return {QStringLiteral("A conexão segura (TLS) com o servidor falhou.")};
    case CURLE_USE_SSL_FAILED:
        return {QStringLiteral("O servidor não ofereceu a conexão segura (TLS) exigida.")};
    case CURLE_COULDNT_CONNECT:
        return {QStringLiteral("A conexão com o servidor foi recusada ou não pôde ser feita.")};
    case CURLE_COULDNT_RESOLVE_HOST:
        return {QStringLiteral("O endereço do servidor não foi encontrado.")};
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {QStringLiteral("O endereço do servidor proxy não foi encontrado.")};
    case CURLE_PROXY:
        return {QStringLiteral("A conexão com o servidor proxy falhou.")};
    case CURLE_OPERATION_TIMEDOUT:
        return {QStringLiteral("Tempo de espera esgotado na comunicação com o servidor.")};
    case CURLE_RECV_ERROR:
        if (lower.contains(QLatin1String("chunk")))
            return {QStringLiteral("A resposta do servidor veio com a divisão em blocos malformada e não pôde ser "
                                   "lida.")};
        return {QStringLiteral("A conexão com o servidor foi interrompida.")};
    case CURLE_SEND_ERROR:
        return {QStringLiteral("A conexão com o servidor foi interrompida.")};
    case CURLE_GOT_NOTHING:
        return {QStringLiteral("O servidor encerrou a conexão sem responder.")};
    case CURLE_PARTIAL_FILE:
        return {QStringLiteral("A resposta do servidor chegou incompleta.")};
    case CURLE_WEIRD_SERVER_REPLY:
        return {QStringLiteral("A resposta do servidor não é uma resposta HTTP válida.")};
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return {QStringLiteral("A comunicação com o servidor pelo protocolo HTTP/2 falhou.")};
    case CURLE_UNSUPPORTED_PROTOCOL:
        // What the server answered, not the address, when its reply has no HTTP status line.
        if (lower.contains(QLatin1String("http/0.9")) || lower.contains(QLatin1String("http version")))
            return {QStringLiteral("A resposta do servidor não é uma resposta HTTP válida.")};
        return {QStringLiteral("O endereço usa um protocolo que não é permitido aqui.")};
    case CURLE_URL_MALFORMAT:
        return {QStringLiteral("O endereço do servidor é inválido.")};
    case CURLE_LOGIN_DENIED:
        return {QStringLiteral("O servidor recusou o usuário ou a senha.")};
    case CURLE_AUTH_ERROR:
        return {QStringLiteral("O servidor pede uma forma de autenticação que o programa não oferece.")};
    case CURLE_REMOTE_ACCESS_DENIED:
        return {QStringLiteral("O servidor recusou o acesso.")};
    case CURLE_UPLOAD_FAILED:
        return {QStringLiteral("O servidor recusou os dados enviados.")};
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_READ_ERROR:
        return {QStringLiteral("Os dados a enviar não puderam ser lidos de novo para repetir o envio.")};
    case CURLE_TOO_MANY_REDIRECTS:
        return {QStringLiteral("O servidor redirecionou o pedido vezes demais.")};
    case CURLE_OUT_OF_MEMORY:
        return {QStringLiteral("Faltou memória para a comunicação com o servidor."), false};
    case kCurlTooLarge:
        return {QStringLiteral("Uma parte da resposta do servidor passou do tamanho que a comunicação aceita e a "
                               "leitura foi interrompida."),
                false};
    // Codes not listed still reach the user with the library's text, since Detalhe stays true.
    default:
        return {QStringLiteral("Falha na comunicação com o servidor.")};
    }
}

} // namespace

QString TTransfer::ErrorText() const
{
    // The detail is filled only for causes found by curlCause; deadline, size and silence errors
    // stand alone.
    if (m_detail.isEmpty())
        return m_error;
    return m_error + QStringLiteral(" Detalhe: ") + m_detail;
}

bool TTransfer::Perform()
{
    // Cleared before the early returns below, so a call that never starts does not show the body
    // or headers of the one before.
    m_body.clear();
    m_headers.clear();
    m_error.clear();
    m_detail.clear();
    m_errorBuffer[0] = '\0';
    m_uploadPos = 0;
    m_readTimedOut = false;
    m_deadlinePassed = false;
    m_tooLarge = false;
    m_headerEnded = false;
    m_lastActivity = nowMs();
    // No byte count is negative, so the first progress call always sees a change and starts the
    // silence clock.
    m_lastBytes = -1;
    if (!m_curl) {
        m_code = CURLE_FAILED_INIT;
        m_error = m_unavailable;
        return false;
    }
    // The first transfer of a handle has no earlier connection to reuse, a later one may have;
    // onProgress needs to know the difference.
    const bool reused = m_performed;
    m_performed = true;
    m_mayBeReused = reused;
    if (!m_deadline.isForever()) {
        const qint64 left = m_deadline.remainingTime();
        // A spent deadline fails without touching the network. It must not reach the option below
        // either, where 0 would mean no limit.
        if (left <= 0) {
            m_code = CURLE_OPERATION_TIMEDOUT;
            m_deadlinePassed = true;
            m_error = m_deadlineMessage;
            return false;
        }
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, long(qMin<qint64>(left, LONG_MAX)));
    }
    const CURLcode code = curl_easy_perform(m_curl);
    m_code = code;
    if (code == CURLE_OK)
        return true;
    // The library does not fill the buffer for all failures; the general text of the code stands
    // in then.
    const QString libraryText = m_errorBuffer[0] != '\0' ? QString::fromUtf8(m_errorBuffer).trimmed()
                                                         : QString::fromUtf8(curl_easy_strerror(code));
    // The overall time-out is the deadline's remaining time, which the library may
    // count out a little before the deadline itself reads as expired.
    const bool prazo = !m_deadline.isForever() &&
                       (m_deadline.hasExpired() ||
                        (code == CURLE_OPERATION_TIMEDOUT && m_deadline.remainingTime() <= kFolgaDoPrazoMs));
    // A connect time-out has the same code as the overall one, and the time left separates them:
    // ending with 10 ms left is the deadline (at most 20), ending with 3000 ms left goes on to
    // curlCause.
    if (m_deadlinePassed || prazo) {
        m_deadlinePassed = true;
        m_error = m_deadlineMessage;
    } else if (m_tooLarge) {
        m_error = QStringLiteral("A resposta do servidor passou do limite de %1 MB e a leitura foi interrompida.")
                      .arg(m_maxBody / (1024 * 1024));
    } else if (m_readTimedOut) {
        m_error = QStringLiteral("Tempo de espera esgotado: o servidor não respondeu em %1 ms.").arg(m_readTimeoutMs);
    } else {
        TFatos fatos;
        curl_easy_getinfo(m_curl, CURLINFO_HTTP_CONNECTCODE, &fatos.ProxyStatus);
        long enviado = 0;
        curl_easy_getinfo(m_curl, CURLINFO_REQUEST_SIZE, &enviado);
        // Both parts are needed: m_headerEnded is also false when the connection failed before
        // anything was sent.
        fatos.CabecalhoAberto = enviado > 0 && !m_headerEnded;
        const TCausa causa = curlCause(code, libraryText, fatos);
        m_error = causa.Frase;
        if (causa.Detalhe)
            m_detail = libraryText;
    }
    return false;
}

long TTransfer::Status() const
{
    // Stays 0 when no reply came.
    long status = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

size_t TTransfer::onWrite(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<TTransfer *>(self);
    const qsizetype n = qsizetype(size * count);
    // A ceiling of 0 means no limit. With a ceiling of 100 and 90 bytes held, a piece of 10 still
    // fits, while one of 11 is refused whole.
    if (t->m_maxBody > 0 && t->m_body.size() + n > t->m_maxBody) {
        // Nothing past the ceiling is kept; a short count stops the transfer.
        t->m_tooLarge = true;
        return 0;
    }
    t->m_body.append(data, n);
    return size * count;
}

size_t TTransfer::onHeader(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<TTransfer *>(self);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new response (after a redirect or an interim answer) replaces the headers.
        t->m_headers.clear();
        t->m_headerEnded = false;
    } else if (line.isEmpty()) {
        t->m_headerEnded = true;
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        t->m_headers.append(
            {QString::fromLatin1(line.left(colon)).trimmed(), QString::fromUtf8(line.mid(colon + 1)).trimmed()});
    }
    // The full count is returned even for ignored lines, because a different one would make the
    // library stop the transfer.
    return size * count;
}

size_t TTransfer::onRead(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<TTransfer *>(self);
    const qint64 max = qint64(size * count);
    qint64 n = 0;
    if (t->m_uploadSource) {
        n = t->m_uploadSource->Read(t->m_uploadPos, data, max);
    } else {
        n = qMin(max, t->m_upload.size() - t->m_uploadPos);
        if (n > 0)
            std::memcpy(data, t->m_upload.constData() + t->m_uploadPos, size_t(n));
    }
    // A negative count would turn into a huge size_t. 0 tells the library that the data has ended.
    n = qMax<qint64>(0, n);
    t->m_uploadPos += n;
    return size_t(n);
}

int TTransfer::onSeek(void *self, curl_off_t offset, int origin)
{
    // The library only goes back to a position it has sent from.
    auto *t = static_cast<TTransfer *>(self);
    // An offset equal to the size is accepted: the next onRead then returns 0.
    if (origin != SEEK_SET || offset < 0 || offset > t->uploadSize())
        return CURL_SEEKFUNC_CANTSEEK;
    t->m_uploadPos = qint64(offset);
    return CURL_SEEKFUNC_OK;
}

int TTransfer::onProgress(void *self, curl_off_t, curl_off_t dlNow, curl_off_t, curl_off_t ulNow)
{
    auto *t = static_cast<TTransfer *>(self);
    // Comes before the other tests so that it also applies while connecting and with the read
    // time-out off. Returning 1 makes the library abort.
    if (!t->m_deadline.isForever() && t->m_deadline.hasExpired()) {
        t->m_deadlinePassed = true;
        return 1;
    }
    if (t->m_readTimeoutMs <= 0)
        return 0;
    curl_off_t connectTime = 0;
    curl_easy_getinfo(t->m_curl, CURLINFO_CONNECT_TIME_T, &connectTime);
    const qint64 now = nowMs();
    // Both directions are added, so a long upload counts as activity although nothing has been
    // received yet.
    const curl_off_t bytes = dlNow + ulNow;
    // A reused connection reports no connect time at all: silence counts from the
    // start then, as it does once a new connection is made.
    const bool connecting = connectTime == 0 && !t->m_mayBeReused;
    if (connecting || bytes != t->m_lastBytes) {
        // Still connecting (the connect time-out applies), or data moved.
        t->m_lastBytes = bytes;
        t->m_lastActivity = now;
        return 0;
    }
    // With a limit of 30000 ms and the last movement at 12000, the first call at 42000 or later
    // stops the transfer. The check runs only when the library calls, so the stop may come a
    // little late.
    if (now - t->m_lastActivity >= t->m_readTimeoutMs) {
        t->m_readTimedOut = true;
        return 1;
    }
    return 0;
}

} // namespace KVNetCurl
