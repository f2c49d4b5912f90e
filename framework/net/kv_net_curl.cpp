#include "framework/net/kv_net_curl.h"

#include "framework/data/kv_structs.h"
#include "framework/system/kv_system_strings.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cstring>
#include <mutex>

namespace KVNetCurl {

namespace {
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

qint64 nowMs()
{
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
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    if (h == QLatin1String("localhost"))
        return true;
    const QByteArray text = h.toLatin1();
    unsigned char v4[4];
    if (inet_pton(AF_INET, text.constData(), v4) == 1)
        return v4[0] == 127;
    unsigned char v6[16];
    static const unsigned char loopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return inet_pton(AF_INET6, text.constData(), v6) == 1 && std::memcmp(v6, loopback6, 16) == 0;
}

bool UsesProxy(const TKVProxyServerStruct *proxy)
{
    return proxy && proxy->EnableProxy && !KVString::Trim(proxy->Host).isEmpty();
}

bool ClearTextAllowed(const QString &host, const TKVProxyServerStruct *proxy)
{
    return IsLoopbackHost(host) && !UsesProxy(proxy);
}

TTransfer::TTransfer()
{
    globalInit();
    m_curl = curl_easy_init();
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &TTransfer::onWrite);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &TTransfer::onHeader);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &TTransfer::onProgress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    SetProxy(nullptr);
}

TTransfer::~TTransfer()
{
    curl_easy_cleanup(m_curl);
    curl_slist_free_all(m_headerList);
}

void TTransfer::SetURL(const QString &url)
{
    curl_easy_setopt(m_curl, CURLOPT_URL, url.toUtf8().constData());
}

void TTransfer::SetHeaders(const QStringList &lines)
{
    curl_slist_free_all(m_headerList);
    m_headerList = nullptr;
    for (const QString &line : lines)
        m_headerList = curl_slist_append(m_headerList, line.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headerList);
}

void TTransfer::SetTimeouts(int connectMs, int readMs)
{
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
    m_uploadPos = 0;
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &TTransfer::onRead);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
}

bool TTransfer::Perform()
{
    m_body.clear();
    m_headers.clear();
    m_error.clear();
    m_errorBuffer[0] = '\0';
    m_uploadPos = 0;
    m_readTimedOut = false;
    m_lastActivity = nowMs();
    m_lastBytes = -1;
    const CURLcode code = curl_easy_perform(m_curl);
    m_code = code;
    if (code == CURLE_OK)
        return true;
    if (m_readTimedOut)
        m_error = QStringLiteral("Tempo de espera esgotado: o servidor não respondeu em %1 ms.").arg(m_readTimeoutMs);
    else if (m_errorBuffer[0] != '\0')
        m_error = QString::fromUtf8(m_errorBuffer).trimmed();
    else
        m_error = QString::fromUtf8(curl_easy_strerror(code));
    return false;
}

long TTransfer::Status() const
{
    long status = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

size_t TTransfer::onWrite(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<TTransfer *>(self);
    t->m_body.append(data, qsizetype(size * count));
    return size * count;
}

size_t TTransfer::onHeader(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<TTransfer *>(self);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new response (after a redirect or an interim answer) replaces the headers.
        t->m_headers.clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        t->m_headers.append({QString::fromLatin1(line.left(colon)).trimmed(),
                             QString::fromUtf8(line.mid(colon + 1)).trimmed()});
    }
    return size * count;
}

size_t TTransfer::onRead(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<TTransfer *>(self);
    const qsizetype n = qMin(qsizetype(size * count), t->m_upload.size() - t->m_uploadPos);
    if (n > 0) {
        std::memcpy(data, t->m_upload.constData() + t->m_uploadPos, size_t(n));
        t->m_uploadPos += n;
    }
    return size_t(n);
}

int TTransfer::onProgress(void *self, curl_off_t, curl_off_t dlNow, curl_off_t, curl_off_t ulNow)
{
    auto *t = static_cast<TTransfer *>(self);
    if (t->m_readTimeoutMs <= 0)
        return 0;
    curl_off_t connectTime = 0;
    curl_easy_getinfo(t->m_curl, CURLINFO_CONNECT_TIME_T, &connectTime);
    const qint64 now = nowMs();
    const curl_off_t bytes = dlNow + ulNow;
    if (connectTime == 0 || bytes != t->m_lastBytes) {
        // Still connecting (the connect time-out applies), or data moved.
        t->m_lastBytes = bytes;
        t->m_lastActivity = now;
        return 0;
    }
    if (now - t->m_lastActivity >= t->m_readTimeoutMs) {
        t->m_readTimedOut = true;
        return 1;
    }
    return 0;
}

} // namespace KVNetCurl
