#pragma once
// SOAP 1.1 document/literal messages of the regulator's services, shared by
// the three bindings: namespaces, the envelope, the reply's body and faults,
// the endpoint named by a service description, the digest of a filing.
#include <QByteArray>
#include <QDomElement>
#include <QString>
#include <QStringList>

// Where one service lives and what it is called (on the web-service host).
struct TZQWSDIOPSServico {
    QString Caminho;  // path of the service description
    QString Consulta; // its query ("WSDL", "wsdl") or empty
    QString Servico;  // service name in the description
    QString Porta;    // port name in the description
    QString Operacao;
};

// A legacy service's receipt.
struct TZQWSDIOPSRecibo {
    qint64 SequencialTransacao = 0;
    QStringList Alertas;
    QStringList Erros;
};

namespace ZQWSDIOPS {

inline const char *const SoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// The namespace the registration and the financial filings before 2016
// declare (the filing writers' setting), which their legacy services take.
QString SchemaNamespace();
// The services' namespaces: the configured base followed by their paths.
QString LegacyServiceNamespace();    // "/diops/ws"
QString FinancialServiceNamespace(); // "/ws/diops/financeiro"

// SHA-1 of the text as 7-bit ASCII (any other character counts as "?"), 40
// upper-case hexadecimal digits.
QString HashDiops(const QString &text);

// The UTF-8 envelope around one body element given as XML text.
QByteArray Envelope(const QString &bodyXml);
// The envelope's bytes before the body element and after it.
QByteArray InicioDoEnvelope();
QByteArray FimDoEnvelope();

// The filing's document element, as it stands in the text, after checking its
// local name and namespace. Raises EKVError when the text is not well formed,
// has a document type declaration, has no document element or another one.
QString ElementoDoDocumento(const QString &xml, const QString &nome, const QString &namespaceUri);

// The first element of the reply's body. A SOAP fault raises EKVError with the
// fault's text (the value of a known fault of the detail, else faultstring);
// a reply that is no SOAP envelope raises too.
QDomElement CorpoDaResposta(const QDomDocument &document);
QDomDocument LerEnvelope(const QByteArray &reply);

// First child element of parent with this local name (any namespace when
// namespaceUri is empty); a null element when there is none.
QDomElement Filho(const QDomElement &parent, const QString &localName, const QString &namespaceUri = QString());

// The address the description gives for the port of the service. Raises
// EKVError when the description cannot be read or lacks them.
QString EnderecoDaPorta(const QByteArray &wsdl, const QString &servico, const QString &porta);

} // namespace ZQWSDIOPS
