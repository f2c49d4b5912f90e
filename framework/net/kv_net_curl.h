#pragma once
// One libcurl transfer with the settings every network call of the program
// shares: certificate and host verification on, no proxy taken from the
// environment, a connect time-out and a read time-out (no byte moved for that
// long once connected). Internal to framework/net.
#include "framework/net/kv_net_upload.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <curl/curl.h>

class TKVProxyServerStruct;

namespace KVNetCurl {

// True for 127.0.0.1 (any 127.x address), ::1 and localhost.
bool IsLoopbackHost(const QString &host);
// Whether a transfer given this proxy goes through it: enabled and with a host.
bool UsesProxy(const TKVProxyServerStruct *proxy);
// Whether a secret may go to host over a connection without TLS: only to this
// machine, and only directly (a proxy would read it on its way).
bool ClearTextAllowed(const QString &host, const TKVProxyServerStruct *proxy);

class TTransfer {
public:
    TTransfer();
    ~TTransfer();
    TTransfer(const TTransfer &) = delete;
    TTransfer &operator=(const TTransfer &) = delete;

    CURL *handle() const { return m_curl; }
    void SetURL(const QString &url);
    // Header lines "name: value"; replaces earlier ones.
    void SetHeaders(const QStringList &lines);
    // The silence limit holds from the start of each Perform on a reused
    // connection, and from the connection on a new one.
    void SetTimeouts(int connectMs, int readMs);
    // An overall limit shared by every Perform of this transfer (and any other
    // given the same deadline); past it Perform stops, or does not start, and
    // ErrorText() gives message.
    void SetDeadline(const QDeadlineTimer &deadline, const QString &message);
    // The most bytes of a reply body held; past it the transfer stops. 0: no limit.
    void SetMaxBody(qint64 bytes) { m_maxBody = bytes; }
    // nullptr or a disabled proxy: a direct connection, whatever the environment says.
    void SetProxy(const TKVProxyServerStruct *proxy);
    void SetProxy(const QString &host, int port, const QString &user, const QString &password);
    // Body to upload (POST data or an SMTP message), kept by the transfer.
    void SetUpload(const QByteArray &data);
    // An HTTP POST whose body is read from source while it goes out, its size sent as
    // the Content-Length; the source is not copied and must outlive every Perform.
    void SetPostBody(const IUploadSource &source);

    // Runs the transfer. Returns true when libcurl finished without error
    // (whatever the HTTP status); else ErrorText() holds the cause, also when libcurl
    // could not be loaded (the handle is then null and every option set on it is ignored).
    bool Perform();

    long Status() const;
    const QByteArray &Body() const { return m_body; }
    // Headers of the last response in arrival order (name, value), trimmed.
    const QList<QPair<QString, QString>> &Headers() const { return m_headers; }
    // A Portuguese sentence of what failed, then "Detalhe: " and the library's own
    // text when there is one.
    QString ErrorText() const;
    // The Portuguese sentence alone, and the library's text alone (may be empty).
    QString Cause() const { return m_error; }
    QString Detail() const { return m_detail; }
    CURLcode Code() const { return m_code; }

private:
    static size_t onWrite(char *data, size_t size, size_t count, void *self);
    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onRead(char *data, size_t size, size_t count, void *self);
    static int onSeek(void *self, curl_off_t offset, int origin);
    qint64 uploadSize() const;
    static int onProgress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);

    CURL *m_curl = nullptr;
    // Why there is no handle (libcurl could not be loaded); empty with a handle.
    QString m_unavailable;
    curl_slist *m_headerList = nullptr;
    QByteArray m_body;
    QByteArray m_upload;
    const IUploadSource *m_uploadSource = nullptr;
    qint64 m_uploadPos = 0;
    QList<QPair<QString, QString>> m_headers;
    QString m_error;
    QString m_detail;
    CURLcode m_code = CURLE_OK;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    int m_readTimeoutMs = 0;
    bool m_readTimedOut = false;
    bool m_performed = false;
    bool m_mayBeReused = false;
    QDeadlineTimer m_deadline = QDeadlineTimer(QDeadlineTimer::Forever);
    QString m_deadlineMessage;
    bool m_deadlinePassed = false;
    qint64 m_maxBody = 0;
    bool m_tooLarge = false;
    // The last response's header came to its blank line.
    bool m_headerEnded = false;
    qint64 m_lastActivity = 0;
    curl_off_t m_lastBytes = -1;
};

} // namespace KVNetCurl
