#pragma once
// The proxy settings of the options row 1 (columns UtilizarProxy, ProxyServidor,
// ProxyPorta, ProxyUsuario, ProxySenha), as the proxy dialog and the options
// dialog edit and check them.
#include "entities/registration/opcao_base_entity.h"
#include "transmission/request/zq_envia_diops_types.h"

class TKVAlertList;

namespace ZQProxyOpcao {

// Reads row 1 into row; true when there is none yet (row then holds OpcaoID 1
// and UtilizarProxy "N").
bool Abrir(TOpcaoModel &row);
// With the proxy on, server and port are required; every message is added.
bool Validar(const TOpcaoModel &row, TKVAlertList &alerts);
// Inserts or updates the row (the password is stored protected).
void Gravar(TOpcaoModel &row);
// The proxy of a send as the options row holds it, its password decoded; UsarProxy
// false (and nothing else filled) when the row is missing or the proxy is off.
TZQEnviaDIOPSProxy ProxyDoEnvio();

} // namespace ZQProxyOpcao
