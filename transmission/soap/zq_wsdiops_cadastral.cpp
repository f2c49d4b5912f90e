/*
 * Describes the registration service and leaves building the request and reading the receipt to
 * the code shared with the older financial service, fixing only the element names:
 * "diopsCadastral" goes out, "reciboCadastral" must come back.
 */
#include "transmission/soap/zq_wsdiops_cadastral.h"

#include "transmission/soap/zq_wsdiops_legado.h"

namespace ZQWSDIOPSCadastral {

TZQWSDIOPSServico Servico()
{
    return {QStringLiteral("/srvDiopsCadastral"),
            QStringLiteral("WSDL"),
            QStringLiteral("diopsCadastral"),
            QStringLiteral("diopsCadastral_Port"),
            QStringLiteral("diopsCadastral_Operation")};
}

QByteArray Requisicao(const QString &xml) { return ZQWSDIOPSLegado::Requisicao(xml, QStringLiteral("diopsCadastral")); }

TZQWSDIOPSRecibo LerResposta(const QByteArray &reply)
{
    return ZQWSDIOPSLegado::LerRecibo(reply, QStringLiteral("reciboCadastral"));
}

} // namespace ZQWSDIOPSCadastral
