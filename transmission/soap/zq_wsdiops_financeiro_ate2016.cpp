/*
 * Describes the financial service for the older quarters and ties it to the request and receipt
 * code shared with the registration service. Only the element names differ: "diopsFinanc" is sent,
 * and a reply without "reciboFinanc" raises EKVError.
 */
#include "transmission/soap/zq_wsdiops_financeiro_ate2016.h"

#include "transmission/soap/zq_wsdiops_legado.h"

namespace ZQWSDIOPSFinanceiroAte2016 {

TZQWSDIOPSServico Servico()
{
    // Published over plain http; fetched here over https only.
    return {QStringLiteral("/padroes/diops/schemas/diopsFinanceiro.wsdl"),
            QString(),
            QStringLiteral("diopsFinanc"),
            QStringLiteral("diopsFinanc_Port"),
            QStringLiteral("diopsFinanc_Operation")};
}

QByteArray Requisicao(const QString &xml) { return ZQWSDIOPSLegado::Requisicao(xml, QStringLiteral("diopsFinanc")); }

TZQWSDIOPSRecibo LerResposta(const QByteArray &reply)
{
    return ZQWSDIOPSLegado::LerRecibo(reply, QStringLiteral("reciboFinanc"));
}

} // namespace ZQWSDIOPSFinanceiroAte2016
