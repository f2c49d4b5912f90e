/*
 * Looks up an operator on the services server and turns the outcome into a value the dialogs can
 * test and show. Consultar sets up a client through ConfigurarCliente, makes the request and
 * records an error reply or an exception in the result. InformarFalha later turns that same result
 * into a message box.
 */
#include "periods/creation/consulta_operadora_ans.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/ans_operadora.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

namespace ConsultaOperadoraANS {

TConsultaOperadoraANS Consultar(const QString &registro)
{
    TConsultaOperadoraANS consulta;
    try {
        // The client is declared before the service built on it, so it outlives the service. A
        // missing address raised by ConfigurarCliente is caught below and becomes Falha.
        TKVAPIServerClient client;
        ConfigurarCliente(client);
        TANS_Operadora servico(client);
        consulta.Dados = servico.GetANSOperadora(registro);
        if (servico.HasError()) {
            consulta.ErroDoServidor = true;
            consulta.Erro = servico.JSONErro();
        }
    } catch (const std::exception &e) {
        consulta.Falha = QString::fromUtf8(e.what());
    }
    return consulta;
}

bool InformarFalha(const TConsultaOperadoraANS &consulta)
{
    if (consulta.ErroDoServidor)
        TKVHttpClientUI::MessageBox(consulta.Erro);
    else if (!consulta.Falha.isEmpty())
        KVWindows::MessageBox(consulta.Falha, TKVHttpClientUI::GetMsgTituloErroComunicacao(), KVMsg::IconWarning);
    return consulta.Falhou();
}

void ConfigurarCliente(TKVAPIServerClient &client)
{
    const TKVApplication *app = TKVApplication::GetInstance();
    QString address = app->HasVar(KVAppVars::APIHost) ? app->GetVar(KVAppVars::APIHost).toString() : QString();
    // A blank APIHost counts as absent and gives way to the setting; trimming serves only the
    // test, and the address goes to the client as it was read.
    if (KVString::Trim(address).isEmpty())
        address = KVNetSettings::Value(KVNetSettings::APIServerAddress);
    if (KVString::Trim(address).isEmpty())
        throw EKVError(KVNetSettings::APIServerAddressMissing());
    client.SetAddress(address);
    client.Request().ProductKey = app->ProductKey();
    client.Request().ProductVersion = app->ProductVersion();
    client.BasicAuthentication().Username = KVNetSettings::Value(KVNetSettings::APIServerUser);
    client.BasicAuthentication().Password = KVNetSettings::Value(KVNetSettings::APIServerPassword);
    client.Proxy().EnableProxy = false;
}

} // namespace ConsultaOperadoraANS
