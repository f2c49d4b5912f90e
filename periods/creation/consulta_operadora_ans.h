#pragma once
// The operator's public registration data fetched by its ANS registration from the
// program's services server, as the dialogs of a new period (a quarter, a month) fill
// their fields from it. The client goes to the installation's address (the application
// variable APIHost, else the setting) with the server's credentials and no proxy.
#include "framework/data/kv_data_mem_table.h"
#include "framework/net/kv_api_server_client.h"

#include <QString>
#include <memory>

// What one look-up gave.
struct TConsultaOperadoraANS {
    // The operator's row; null or empty when the server has none.
    std::unique_ptr<TKVMemTable> Dados;
    // The server answered with an error page (a firewall's): Erro says what.
    bool ErroDoServidor = false;
    TKVAPIServerResponseError Erro;
    // What stopped the look-up (the address not configured, the connection); empty
    // when it went through.
    QString Falha;

    bool Falhou() const { return ErroDoServidor || !Falha.isEmpty(); }
    bool Encontrada() const { return !Falhou() && Dados && Dados->RecordCount() > 0; }
};

namespace ConsultaOperadoraANS {

// Never raises: a failure is in the outcome.
TConsultaOperadoraANS Consultar(const QString &registro);

// Tells the user why the look-up failed, through the message door (the server's error
// box, or the warning titled as communication errors are); false when it did not fail.
bool InformarFalha(const TConsultaOperadoraANS &consulta);

// The program's client settings for the look-up; raises EKVError when no address is
// configured.
void ConfigurarCliente(TKVAPIServerClient &client);

} // namespace ConsultaOperadoraANS
