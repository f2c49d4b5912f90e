#include "transmission/soap/zq_wsdiops_financeiro2024.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"

namespace ZQWSDIOPSFinanceiro2024 {

TZQWSDIOPSServico Servico()
{
    return {QStringLiteral("/diops/financeiro/v2024/service"),
            QStringLiteral("wsdl"),
            QStringLiteral("DiopsFinanceiroWSService"),
            QStringLiteral("DiopsFinanceiroWSPort"),
            QStringLiteral("enviar")};
}

QByteArray Requisicao(const QString &text, const QString &usuario)
{
    const QString body = QStringLiteral("<ns:enviar xmlns:ns=\"") +
                         ZQWSDIOPS::FinancialServiceNamespace().toHtmlEscaped() + QStringLiteral("\"><diops>") +
                         QString::fromLatin1(KVAnsi::Encode(text).toBase64()) + QStringLiteral("</diops><hash>") +
                         ZQWSDIOPS::HashDiops(text) + QStringLiteral("</hash><usuario>") + usuario.toHtmlEscaped() +
                         QStringLiteral("</usuario></ns:enviar>");
    return ZQWSDIOPS::Envelope(body);
}

QString LerResposta(const QByteArray &reply)
{
    const QDomElement body = ZQWSDIOPS::CorpoDaResposta(ZQWSDIOPS::LerEnvelope(reply));
    const QDomElement result = ZQWSDIOPS::Filho(body, QStringLiteral("result"));
    if (result.isNull())
        throw EKVError(QStringLiteral("A resposta do servidor não contém o resultado do envio."));
    return result.text();
}

} // namespace ZQWSDIOPSFinanceiro2024
