#pragma once
// Asks the API server for the latest published version of a program.
#include "framework/net/kv_api_server_client.h"

class TAplicativo {
public:
    // A client of its own: the address from the application variable "APIHOST",
    // else from the installation setting of the API server.
    TAplicativo();

    // The version number as text, or empty when the server has none. Raises on
    // transport and status errors and on a firewall page.
    QString GetUltimaVersaoAplicativo(const QString &IDAplicativo, const QString &TipoVersao);

    bool HasError() const { return m_hasError; }
    QString Error() const { return m_error; }
    const TKVAPIServerResponseError &JSONErro() const { return m_client.Response().ResponseError(); }
    TKVAPIServerClient &Client() { return m_client; }

private:
    TKVAPIServerClient m_client;
    bool m_hasError = false;
    QString m_error;
};
