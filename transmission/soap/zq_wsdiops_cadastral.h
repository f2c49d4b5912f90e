#pragma once
// The regulator's registration service.
#include "transmission/soap/zq_wsdiops_soap.h"

namespace ZQWSDIOPSCadastral {

TZQWSDIOPSServico Servico();
// The envelope whose body is the registration filing's "diopsCadastral".
QByteArray Requisicao(const QString &xml);
// The "reciboCadastral" of the reply.
TZQWSDIOPSRecibo LerResposta(const QByteArray &reply);

} // namespace ZQWSDIOPSCadastral
