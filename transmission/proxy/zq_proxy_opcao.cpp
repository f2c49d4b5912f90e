/*
 * Loads, checks and saves the single options row that holds the proxy settings, and turns it into
 * the proxy of a send. A dialog goes through Abrir(), Validar() and Gravar() in that order;
 * Gravar() does not validate by itself. ProxyDoEnvio() stands apart and reads the stored options,
 * so unsaved edits do not reach a send.
 */
#include "transmission/proxy/zq_proxy_opcao.h"

#include "entities/model/kv_entity_mananger.h"
#include "entities/registration/opcao_entity.h"
#include "framework/data/kv_structs.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_system_strings.h"

namespace ZQProxyOpcao {

bool Abrir(TOpcaoModel &row)
{
    row.Clear();
    if (KVEntityMananger::Find(row, 1))
        return false;
    // Cleared again so that the defaults go onto a blank row, whatever the failed search did to
    // it.
    row.Clear();
    row.SetValue(QStringLiteral("OpcaoID"), 1);
    row.SetValue(QStringLiteral("UtilizarProxy"), QStringLiteral("N"));
    return true;
}

bool Validar(const TOpcaoModel &row, TKVAlertList &alerts)
{
    // Success is judged by the messages added here, so alerts already in the list do not make the
    // check fail.
    const int antes = alerts.Count();
    if (KVString::ToBoolean(row.AsString(QStringLiteral("UtilizarProxy")))) {
        if (KVString::Trim(row.AsString(QStringLiteral("ProxyServidor"))).isEmpty())
            alerts.AddError(QStringLiteral("O servidor Proxy não foi informado."));
        if (row.AsInteger(QStringLiteral("ProxyPorta")) == 0)
            alerts.AddError(QStringLiteral("A porta do servidor Proxy não foi informada."));
    }
    return alerts.Count() == antes;
}

void Gravar(TOpcaoModel &row) { TOpcaoDAL().InsertOrUpdate(row); }

TZQEnviaDIOPSProxy ProxyDoEnvio()
{
    TKVProxyServerStruct proxy;
    TOpcaoDAL().ConfigurarProxy(proxy);
    TZQEnviaDIOPSProxy envio;
    envio.UsarProxy = proxy.EnableProxy;
    if (proxy.EnableProxy) {
        envio.Servidor = proxy.Host;
        envio.Porta = proxy.Port;
        envio.Usuario = proxy.Username;
        envio.Senha = proxy.Password;
    }
    proxy.Password.fill(u' ');
    return envio;
}

} // namespace ZQProxyOpcao
