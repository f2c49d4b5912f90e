#pragma once
// The regulator's financial service for quarters before 2016.
#include "transmission/soap/zq_wsdiops_soap.h"

namespace ZQWSDIOPSFinanceiroAte2016 {

TZQWSDIOPSServico Servico();
// The envelope whose body is the financial filing's "diopsFinanc".
QByteArray Requisicao(const QString &xml);
// The "reciboFinanc" of the reply.
TZQWSDIOPSRecibo LerResposta(const QByteArray &reply);

} // namespace ZQWSDIOPSFinanceiroAte2016
