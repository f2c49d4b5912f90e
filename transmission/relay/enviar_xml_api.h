#pragma once
// The relay route: the filing handed to the maker's API server, which forwards it
// to the regulator and answers with the regulator's receipt as HTML. It carries
// the regulator password, so it goes only over https with the server's
// certificate verified, and no window offers it.
#include "framework/data/kv_structs.h"
#include "framework/net/kv_api_server_client.h"
#include "transmission/request/zq_envia_diops_types.h"

#include <QString>

class TEnviarXMLAPI {
public:
    // The client is not owned; it keeps its own server address and credentials.
    explicit TEnviarXMLAPI(TKVAPIServerClient &KVAPIClient);

    const TKVAPIServerResponse &HTTPResponse() const { return m_client.Response(); }
    // Copies host, port and the on/off flag (not user and password); applied to
    // the client's connection when on.
    void SetProxy(const TKVProxyServerStruct &proxy);
    const TKVProxyServerStruct &Proxy() const { return m_proxy; }

    TTipoXML TipoXML = XMLIndefinido;
    // Receipt folder; when empty the user's data folder is used and stored here.
    QString PastaRecibo;
    const QString &protocolo() const { return m_protocolo; }
    const QString &NomeArquivo() const { return m_nomeArquivo; }
    const QString &TextoRecibo() const { return m_textoRecibo; }

    // Sends the XML text; the "result" of the answer, or empty when the client
    // reports an error. Raises EKVError (with the probable causes) on failure.
    QString EnviarFromContent(const QString &ConteudoXML,
                              const QString &usuario,
                              const QString &senha,
                              const QString &RazaoSocial,
                              const QString &RegistroANS);
    // The file's text (a byte-order mark decides the encoding, else Windows-1252).
    QString EnviarFromFile(const QString &ArquivoXML,
                           const QString &usuario,
                           const QString &senha,
                           const QString &RazaoSocial,
                           const QString &RegistroANS);

    // The leading digits after "Número do Recibo:  " (from the start without it).
    static QString GetProtocoloFromHTML(const QString &HTML);
    // The server's method for a kind of filing (empty for the kinds it has none for).
    static QString Metodo(TTipoXML tipo);
    // Every Windows-1252 byte of the text in decimal, each followed by a blank.
    static QString TextoEmBytes(const QString &xml);

private:
    TKVAPIServerClient &m_client;
    TKVProxyServerStruct m_proxy;
    QString m_protocolo;
    QString m_nomeArquivo;
    QString m_textoRecibo;
};
