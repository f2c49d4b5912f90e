/*
 * Builds the SOAP 1.1 messages for the regulator's services and takes the replies apart. On the
 * way out, ElementoDoDocumento cuts the root element from a filing's text, and Envelope, or its
 * two halves, wraps it. On the way back, LerEnvelope parses the bytes and CorpoDaResposta returns
 * the body's first element or turns a fault into an EKVError. EnderecoDaPorta reads a service
 * description under the same limits check as a reply. No function keeps state between calls.
 */
#include "transmission/soap/zq_wsdiops_soap.h"

#include "framework/system/kv_exception.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "xml/reading/kv_xml_source.h"
#include "xml/writer/foltra_xml_lib.h"

#include <QCryptographicHash>
#include <QXmlStreamReader>

namespace ZQWSDIOPS {

namespace {
const QString wsdlNamespace = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");

// A reply is checked for the limits of the filed-XML readers before the document
// parser sees it, whose time grows fast with the nesting.
void conferirLimites(const QByteArray &xml, const QString &oQue)
{
    const std::optional<KVXMLSource::TExcesso> excesso = KVXMLSource::ProcurarExcesso(QString::fromUtf8(xml));
    // An empty optional means that both limits, attributes per element and nesting depth, were
    // kept.
    if (!excesso)
        return;
    const QString limite = excesso->Atributos
                               ? QStringLiteral("com mais de %1 atributos").arg(KVXMLSource::MaximoAtributos)
                               : QStringLiteral("aninhado em mais de %1 níveis").arg(KVXMLSource::ProfundidadeMaxima);
    // The two-argument arg fills %2 and %3 in one pass, so a percent sequence inside the element
    // name is not taken for a marker.
    throw EKVError(oQue + QStringLiteral(" tem, na linha %1, o elemento \"%2\" %3, e não foi lida.")
                              .arg(excesso->Linha)
                              .arg(excesso->Elemento, limite));
}

// The parser's own text (in English) goes on a line of its own after the sentence.
QString falhaLeitura(const QString &what, const QString &error, qint64 line, qint64 column)
{
    // The numbers are filled in before the parser's text is appended, so a "%1" inside that text
    // stays as it is.
    return what + QStringLiteral(" (linha %1, coluna %2).").arg(line).arg(column) + QStringLiteral("\r\nDetalhe: ") +
           error;
}
} // namespace

QString SchemaNamespace() { return TFOLTRAXMLLib::NamespaceDIOPS(); }
// The two services place "ws" on opposite sides of "diops", so neither namespace can be derived
// from the other.
QString LegacyServiceNamespace() { return ZQTransmissaoSettings::NamespaceBase() + QStringLiteral("/diops/ws"); }
QString FinancialServiceNamespace()
{
    return ZQTransmissaoSettings::NamespaceBase() + QStringLiteral("/ws/diops/financeiro");
}

QString HashDiops(const QString &text)
{
    QByteArray ascii;
    // Each UTF-16 unit yields at most one byte, so the text's size is an upper bound and the
    // buffer does not grow.
    ascii.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character, one "?"
        ascii.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    }
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Sha1).toHex().toUpper());
}

QByteArray InicioDoEnvelope()
{
    // The declaration promises UTF-8, so a caller that writes the body between the two halves must
    // supply UTF-8 bytes. The body must not bring an XML declaration of its own, which is only
    // legal at the very start of a document.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                             "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<soapenv:Body>");
}

QByteArray FimDoEnvelope() { return QByteArrayLiteral("</soapenv:Body></soapenv:Envelope>"); }

QByteArray Envelope(const QString &bodyXml) { return InicioDoEnvelope() + bodyXml.toUtf8() + FimDoEnvelope(); }

// The reader only checks the text and finds two offsets; the result is cut from xml itself, so
// prefixes, quotes and spacing survive, which parsing and writing again would not guarantee. The
// loop runs to the end of the text even after the root has closed, so bad content behind it is
// still reported.
QString ElementoDoDocumento(const QString &xml, const QString &nome, const QString &namespaceUri)
{
    QXmlStreamReader reader(xml);
    qint64 start = -1;
    qint64 end = -1;
    int depth = 0;
    QString rootName;
    QString rootNamespace;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        // A DOCTYPE can only stand before the root, so it is refused before any element that might
        // use its entities is read.
        if (token == QXmlStreamReader::DTD)
            throw EKVError(QStringLiteral("O arquivo XML não pode conter declaração de tipo de documento (DOCTYPE)."));
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0) {
                // The start tag ends at the offset and holds no other '<' (attribute
                // values cannot), whatever the reader passed over before it.
                start = xml.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
                // name() and namespaceUri() are views that the next readNext invalidates, hence
                // the copies.
                rootName = reader.name().toString();
                rootNamespace = reader.namespaceUri().toString();
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            // The depth returns to 0 only at the root's own end tag, so nested elements, even of
            // the same name, do not move the end.
            if (--depth == 0)
                end = reader.characterOffset();
        }
    }
    // A text without any element has no node to send.
    if (reader.hasError() && !(start < 0 && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError))
        throw EKVError(falhaLeitura(QStringLiteral("O arquivo XML não pôde ser lido"),
                                    reader.errorString(),
                                    reader.lineNumber(),
                                    reader.columnNumber()));
    if (start < 0 || end < 0)
        throw EKVError(QStringLiteral("O node não foi encontrado no arquivo xml\r\n\r\nNode: "));
    // The prefix plays no part: the same local name and namespace pass whether the filing uses a
    // prefix or a default namespace.
    if (rootName != nome || rootNamespace != namespaceUri)
        throw EKVError(QStringLiteral("O arquivo XML não é do tipo esperado: o elemento principal é \"") + rootName +
                       QStringLiteral("\" (namespace \"") + rootNamespace + QStringLiteral("\"), esperado \"") + nome +
                       QStringLiteral("\" (namespace \"") + namespaceUri + QStringLiteral("\")."));
    // With an 8-character comment before an 8-character root element, start is 8 and end is 16, so
    // mid takes 8 characters. The XML declaration and anything else outside the root are dropped.
    return xml.mid(start, end - start);
}

QDomElement Filho(const QDomElement &parent, const QString &localName, const QString &namespaceUri)
{
    // Only direct children are looked at; text and comments between them are passed over.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.localName() == localName && (namespaceUri.isEmpty() || e.namespaceURI() == namespaceUri))
            return e;
    }
    return QDomElement();
}

QDomDocument LerEnvelope(const QByteArray &reply)
{
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    conferirLimites(reply, QStringLiteral("A resposta do servidor"));
    // The true turns on namespace processing. Without it localName() would be empty and Filho
    // would find nothing.
    if (!document.setContent(reply, true, &error, &line, &column))
        throw EKVError(
            falhaLeitura(QStringLiteral("A resposta do servidor não é uma mensagem SOAP"), error, line, column));
    return document;
}

QDomElement CorpoDaResposta(const QDomDocument &document)
{
    const QString soap = QString::fromLatin1(SoapEnvelopeNamespace);
    const QDomElement envelope = document.documentElement();
    // Searching before the envelope is checked does no harm: a null element has no children, so
    // Filho returns null and the next test raises.
    const QDomElement body = Filho(envelope, QStringLiteral("Body"), soap);
    if (envelope.localName() != QLatin1String("Envelope") || envelope.namespaceURI() != soap || body.isNull())
        throw EKVError(QStringLiteral("A resposta do servidor não é uma mensagem SOAP."));
    const QDomElement first = body.firstChildElement();
    if (first.isNull())
        throw EKVError(QStringLiteral("A resposta do servidor não tem conteúdo."));
    if (first.localName() == QLatin1String("Fault") && first.namespaceURI() == soap) {
        // SOAP 1.1 leaves detail and faultstring unqualified, so they are looked up by local name
        // alone. A fault without detail gives a null element, the searches below find nothing and
        // faultstring is used.
        const QDomElement detail = Filho(first, QStringLiteral("detail"));
        // The flag says where the text sits: in a "message" child when true, in the fault element
        // itself when false. The first entry found wins.
        const struct {
            const char *name;
            QString ns;
            bool message;
        } known[] = {{"HashInvalido", LegacyServiceNamespace(), false},
                     {"VersaoInvalida", LegacyServiceNamespace(), false},
                     {"diopsException", FinancialServiceNamespace(), true}};
        for (const auto &k : known) {
            const QDomElement e = Filho(detail, QString::fromLatin1(k.name), k.ns);
            if (e.isNull())
                continue;
            const QString text = k.message ? Filho(e, QStringLiteral("message")).text() : e.text();
            throw EKVError(text.trimmed());
        }
        const QString faultString = Filho(first, QStringLiteral("faultstring")).text().trimmed();
        if (faultString.isEmpty())
            throw EKVError(QStringLiteral("O servidor recusou a mensagem sem informar o motivo."));
        throw EKVError(QStringLiteral("O servidor recusou a mensagem.\r\nDetalhe: ") + faultString);
    }
    return first;
}

QString EnderecoDaPorta(const QByteArray &wsdl, const QString &servico, const QString &porta)
{
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    conferirLimites(wsdl, QStringLiteral("A descrição do serviço"));
    if (!document.setContent(wsdl, true, &error, &line, &column))
        throw EKVError(falhaLeitura(QStringLiteral("A descrição do serviço não pôde ser lida"), error, line, column));
    const QDomElement root = document.documentElement();
    for (QDomElement s = root.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        // Only services directly under the root are considered; imported descriptions are not
        // followed.
        if (s.localName() != QLatin1String("service") || s.namespaceURI() != wsdlNamespace ||
            s.attribute(QStringLiteral("name")) != servico)
            continue;
        for (QDomElement p = s.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
            if (p.localName() != QLatin1String("port") || p.namespaceURI() != wsdlNamespace ||
                p.attribute(QStringLiteral("name")) != porta)
                continue;
            // The address element belongs to the namespace of the binding, not to that of WSDL, so
            // any namespace is accepted. A port without a location does not end the search.
            const QDomElement address = Filho(p, QStringLiteral("address"));
            if (!address.isNull() && address.hasAttribute(QStringLiteral("location")))
                return address.attribute(QStringLiteral("location")).trimmed();
        }
    }
    // One message covers a missing service, a missing port and a port without a location.
    throw EKVError(QStringLiteral("A descrição do serviço não indica o endereço da porta \"") + porta +
                   QStringLiteral("\" do serviço \"") + servico + QStringLiteral("\"."));
}

} // namespace ZQWSDIOPS
