#pragma once
// Client of the maker's API server: one blocking HTTP POST of a JSON envelope
// {"method": ..., "params": {...}} to a module route under "/apis/".
#include "framework/data/kv_structs.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <memory>

enum THTTPProtocol { enHTTP, enHTTPS };

class TKVAPIServerRequest {
public:
    // Named call parameters; emptied after every Execute.
    QMap<QString, QVariant> Params;
    // Names of Params written first, in this order (the rest follow by name);
    // emptied with Params.
    QStringList ParamsOrder;
    // Request headers; rebuilt by every Execute.
    QMap<QString, QString> Header;
    QString URI;
    int TimeOut = 5000;      // connect time-out, ms
    int ReadTimeout = 30000; // read time-out, ms
    QString Method;
    QByteArray ContentStream;
    QString Content;
    QString ProductKey;
    QString ProductVersion;
    QString ResourceName;
};

class TKVAPIServerResponseError {
public:
    int StatusErro() const { return m_statusErro; }
    QString Code;
    QString Message;

private:
    friend class TKVAPIServerClient;
    int m_statusErro = 0;
};

class TKVAPIServerResponse {
public:
    const QMap<QString, QString> &Header() const { return m_header; }
    const QString &Result() const { return m_result; }
    bool HasError() const { return m_hasError; }
    const TKVAPIServerResponseError &ResponseError() const { return m_error; }
    const QString &RequestID() const { return m_requestID; }
    const QByteArray &Stream() const { return m_stream; }

private:
    friend class TKVAPIServerClient;
    QMap<QString, QString> m_header;
    QString m_result;
    bool m_hasError = false;
    TKVAPIServerResponseError m_error;
    QString m_requestID;
    QByteArray m_stream;
};

class TKVAPIServerClient {
public:
    // https on port 443; Basic credentials are sent only over https or, without a
    // proxy, to a loopback host.
    TKVAPIServerClient();

    TKVAPIServerRequest &Request() { return m_request; }
    const TKVAPIServerResponse &Response() const { return m_response; }
    TKVProxyServerStruct &Proxy() { return m_proxy; }
    TKVServerBaseStruct &BasicAuthentication() { return m_basic; }

    THTTPProtocol Protocol = enHTTPS;
    // PEM file of extra certificate authorities to trust; empty: the system's.
    QString CAFile;
    QString Server;
    int Port = 443;

    // Server and port from an address "host[:port]" (an optional "http://" or
    // "https://" in front chooses the protocol, https otherwise); the port is
    // that of the protocol when the text carries none. Raises on a bad port.
    void SetAddress(const QString &address);

    // One call with the current request. Raises EKVError on every failure
    // except a firewall page, which sets Response().HasError(). Params are
    // emptied in every case.
    void Execute();

    // The envelope for the current request (as Execute sends it).
    static QString
    BuildContent(const QString &method, const QMap<QString, QVariant> &params, const QStringList &order = {});
    // Readable text of an HTML page (the firewall page's message).
    static QString HtmlToText(const QString &html);

private:
    TKVAPIServerRequest m_request;
    TKVAPIServerResponse m_response;
    TKVProxyServerStruct m_proxy;
    TKVServerBaseStruct m_basic;
};

namespace TKVHttpClientUI {
// The error box "Erro ao acessar o servidor" for a firewall answer; returns the button pressed.
int MessageBox(const TKVAPIServerResponseError &ResponseError);
// Caption of the warning box that shows an error raised by Execute.
QString GetMsgTituloErroComunicacao();
} // namespace TKVHttpClientUI
