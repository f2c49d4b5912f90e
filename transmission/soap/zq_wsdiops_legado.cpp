/*
 * Builds the request and reads the receipt for the two older services, which differ only in the
 * element names they pass in. A reply becomes a receipt only when its body is the expected element
 * and carries a numeric transaction number; otherwise EKVError is raised.
 */
#include "transmission/soap/zq_wsdiops_legado.h"

#include "framework/system/kv_exception.h"

namespace ZQWSDIOPSLegado {

QByteArray Requisicao(const QString &xml, const QString &elemento)
{
    return ZQWSDIOPS::Envelope(ZQWSDIOPS::ElementoDoDocumento(xml, elemento, ZQWSDIOPS::SchemaNamespace()));
}

TZQWSDIOPSRecibo LerRecibo(const QByteArray &reply, const QString &elemento)
{
    const QDomDocument document = ZQWSDIOPS::LerEnvelope(reply);
    const QDomElement body = ZQWSDIOPS::CorpoDaResposta(document);
    if (body.localName() != elemento || body.namespaceURI() != ZQWSDIOPS::LegacyServiceNamespace())
        throw EKVError(QStringLiteral("A resposta do servidor não contém o recibo de entrega (\"") + elemento +
                       QStringLiteral("\")."));
    const QString schema = ZQWSDIOPS::SchemaNamespace();
    const QDomElement identificacao = ZQWSDIOPS::Filho(body, QStringLiteral("identificacaoTransacao"), schema);
    const QDomElement sequencial = ZQWSDIOPS::Filho(identificacao, QStringLiteral("sequencialTransacao"), schema);
    // A missing element has an empty text, which leaves ok false, so converting before the null
    // checks does no harm.
    bool ok = false;
    TZQWSDIOPSRecibo recibo;
    recibo.SequencialTransacao = sequencial.text().trimmed().toLongLong(&ok);
    if (identificacao.isNull() || sequencial.isNull() || !ok)
        throw EKVError(QStringLiteral("O recibo de entrega recebido não contém a identificação da transação."));
    // Errors the regulator lists do not raise here: they come back in the receipt, in the reply's
    // order, for the caller to check. Children of another namespace are skipped even when named
    // "erro".
    for (QDomElement e = body.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.namespaceURI() != schema)
            continue;
        if (e.localName() == QLatin1String("erro"))
            recibo.Erros << e.text().trimmed();
        else if (e.localName() == QLatin1String("alerta"))
            recibo.Alertas << e.text().trimmed();
    }
    return recibo;
}

} // namespace ZQWSDIOPSLegado
