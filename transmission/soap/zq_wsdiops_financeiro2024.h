#pragma once
// The regulator's current financial service (financial filings from 2016 and
// the monthly filing): operation "enviar" of DiopsFinanceiroWS.
#include "transmission/soap/zq_wsdiops_soap.h"

namespace ZQWSDIOPSFinanceiro2024 {

TZQWSDIOPSServico Servico();
// <enviar> of the financial service namespace with the unqualified children
// diops (base64 of the text's Windows-1252 bytes), hash and usuario, in this
// order. text is the filing already trimmed.
QByteArray Requisicao(const QString &text, const QString &usuario);
// The text of the reply's "result".
QString LerResposta(const QByteArray &reply);

} // namespace ZQWSDIOPSFinanceiro2024
