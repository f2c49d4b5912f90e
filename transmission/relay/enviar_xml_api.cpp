/*
 * Sends a filing through the API server and stores the receipt that comes back. EnviarFromFile
 * only decodes the file; EnviarFromContent does the rest: it fills the request of the client it
 * was given, executes it, takes "result" out of the JSON answer and saves it as the receipt page.
 * TipoXML has to be set before either call. The protocol, file name and text kept in the object
 * belong to the latest send and stay empty when it stops before the receipt is read.
 */
#include "transmission/relay/enviar_xml_api.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "transmission/receipt/zq_envia_diops_lib.h"
#include "transmission/receipt/zq_envia_diops_recibo.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

TEnviarXMLAPI::TEnviarXMLAPI(TKVAPIServerClient &KVAPIClient) : m_client(KVAPIClient) {}

void TEnviarXMLAPI::SetProxy(const TKVProxyServerStruct &proxy)
{
    m_proxy.Host = proxy.Host;
    m_proxy.Port = proxy.Port;
    m_proxy.EnableProxy = proxy.EnableProxy;
}

// The range test rests on the numbers of the enum: 3 to 6, XMLFinanceiro2016 to XMLFinanceiro2019,
// share one method, while 7 (XMLFinanceiro2021) and above get the empty name.
QString TEnviarXMLAPI::Metodo(TTipoXML tipo)
{
    if (tipo == XMLCadastral)
        return QStringLiteral("enviarcadastral");
    if (tipo == XMLFinanceiroAte2015)
        return QStringLiteral("enviarfinanceiroate2016");
    if (tipo >= XMLFinanceiro2016 && tipo <= XMLFinanceiro2019)
        return QStringLiteral("enviarfinanceiro");
    return QString();
}

QString TEnviarXMLAPI::TextoEmBytes(const QString &xml)
{
    const QByteArray bytes = KVAnsi::Encode(xml);
    QString texto;
    // A byte takes at most three digits and a blank, so four characters a byte is enough without
    // growing. "A1" becomes "65 49 ".
    texto.reserve(bytes.size() * 4);
    // The cast matters where char is signed: the byte 0xE7 would otherwise be written as -25
    // instead of 231.
    for (const char b : bytes)
        texto += QString::number(uchar(b)) + QLatin1Char(' ');
    return texto;
}

QString TEnviarXMLAPI::GetProtocoloFromHTML(const QString &HTML)
{
    static const QString rotulo = QStringLiteral("Número do Recibo:  ");
    const qsizetype inicio = HTML.indexOf(rotulo);
    // indexOf gives -1 when the label is absent, and qMax turns that into the start of the text.
    // With it, "Número do Recibo:  nº 12345</b>" is cut down to "12345</b>" by the two removals
    // and yields "12345".
    QString texto = HTML.mid(qMax<qsizetype>(inicio, 0));
    texto.remove(rotulo, Qt::CaseInsensitive);
    texto.remove(QStringLiteral("nº "), Qt::CaseInsensitive);
    qsizetype n = 0;
    // Comparing with '0' to '9' stops at digits of other scripts too, which isDigit would accept.
    // A text that does not begin with a digit gives an empty protocol.
    while (n < texto.size() && texto.at(n) >= QLatin1Char('0') && texto.at(n) <= QLatin1Char('9'))
        ++n;
    return texto.left(n);
}

QString TEnviarXMLAPI::EnviarFromFile(const QString &ArquivoXML,
                                      const QString &usuario,
                                      const QString &senha,
                                      const QString &RazaoSocial,
                                      const QString &RegistroANS)
{
    QFile file(ArquivoXML);
    // Raised outside the try of EnviarFromContent, so this message reaches the caller without the
    // probable causes added.
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível ler o arquivo ") + QDir::toNativeSeparators(ArquivoXML) +
                       QStringLiteral(": ") + file.errorString());
    return EnviarFromContent(
        TZQEnviaDIOPSRecibo::DecodificarTexto(file.readAll()), usuario, senha, RazaoSocial, RegistroANS);
}

QString TEnviarXMLAPI::EnviarFromContent(const QString &ConteudoXML,
                                         const QString &usuario,
                                         const QString &senha,
                                         const QString &RazaoSocial,
                                         const QString &RegistroANS)
{
    if (TipoXML == XMLIndefinido)
        throw EKVError(QStringLiteral("O tipo do xml não foi definido. \r\n\r\n"
                                      "Tipos Permitidos: XMLFinanceiro, XMLFinanceiro2016, XMLCadastral"));
    // Emptied before the attempt, so that a send that fails early does not show the receipt of the
    // one before it.
    m_protocolo.clear();
    m_nomeArquivo.clear();
    m_textoRecibo.clear();
    try {
        // The regulator password goes to the server only over verified TLS.
        if (m_client.Protocol != enHTTPS)
            throw EKVError(QStringLiteral("O envio pelo servidor da API só é feito por conexão segura (https). "
                                          "Verifique o endereço do servidor nas configurações."));
        // With the proxy off the client's own proxy settings are left as they are, not switched
        // off.
        if (m_proxy.EnableProxy) {
            m_client.Proxy().Host = m_proxy.Host;
            m_client.Proxy().Port = m_proxy.Port;
            m_client.Proxy().EnableProxy = true;
        }
        TKVAPIServerRequest &request = m_client.Request();
        request.ReadTimeout = 30000;
        request.Params.insert(QStringLiteral("user"), usuario);
        request.Params.insert(QStringLiteral("password"), senha);
        request.Params.insert(QStringLiteral("razaosocial"), RazaoSocial);
        request.Params.insert(QStringLiteral("registroans"), RegistroANS);
        request.Params.insert(QStringLiteral("xml"), TextoEmBytes(ConteudoXML));
        // The same five names as inserted above; a parameter added there belongs in this list as
        // well.
        request.ParamsOrder = QStringList{QStringLiteral("user"),
                                          QStringLiteral("password"),
                                          QStringLiteral("razaosocial"),
                                          QStringLiteral("registroans"),
                                          QStringLiteral("xml")};
        request.ResourceName = QStringLiteral("foltra/enviadiops");
        request.Method = Metodo(TipoXML);
        // The body carries the regulator password: not kept once the call is over.
        struct TLimparCorpo {
            TKVAPIServerRequest &r;
            // Runs on a return and on a throw alike, because limpar is created before Execute. The
            // fill comes first: clear alone would give the buffer up without writing over it.
            ~TLimparCorpo()
            {
                r.Content.fill(QLatin1Char(' '));
                r.Content.clear();
                r.ContentStream.fill(' ');
                r.ContentStream.clear();
            }
        } limpar{request};
        m_client.Execute();
        // An error the client reports is not raised: the caller gets an empty string and can look
        // at HTTPResponse().
        if (m_client.Response().HasError())
            return QString();

        const QJsonDocument doc = QJsonDocument::fromJson(m_client.Response().Result().toUtf8());
        const QJsonValue valor = doc.object().value(QStringLiteral("result"));
        // A string is taken as it is and an object is written back as compact JSON. A missing or
        // null "result" becomes empty, and so does a body that is not JSON, since it parses to an
        // empty document.
        const QString resultado = valor.isString() ? valor.toString()
                                  : valor.isUndefined() || valor.isNull()
                                      ? QString()
                                      : QString::fromUtf8(
                                            QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact));
        // Only the receipt loses its backslashes; the caller gets resultado with them.
        QString recibo = resultado;
        recibo.remove(QLatin1Char('\\'));

        // GerarPastaRecibo works on a request, so a temporary one carries the folder in and brings
        // it back. This has to precede the file name, which is built on PastaRecibo.
        TZQEnviaDIOPSRequest pasta;
        pasta.PastaRecibo = PastaRecibo;
        TZQEnviaDiopsLib::GerarPastaRecibo(pasta);
        PastaRecibo = pasta.PastaRecibo;
        m_protocolo = GetProtocoloFromHTML(recibo);
        m_nomeArquivo = QDir(PastaRecibo)
                            .filePath(
                                QStringLiteral("Recibo/RECIBO_ANS_") +
                                (TipoXML == XMLCadastral ? QStringLiteral("CADASTRAL") : QStringLiteral("FINANCEIRO")) +
                                QLatin1Char('_') + TZQEnviaDIOPSRecibo::ProtocoloParaArquivo(m_protocolo) +
                                QStringLiteral(".HTML"));
        // Set before the save: when the file cannot be written, the text and the protocol can
        // still be read from the object.
        m_textoRecibo = recibo;
        TZQEnviaDIOPSRecibo arquivo;
        arquivo.TextoRecibo = recibo;
        if (!arquivo.SalvarArquivo(m_nomeArquivo))
            throw EKVError(QStringLiteral("Não foi possível gravar o arquivo ") +
                           QDir::toNativeSeparators(m_nomeArquivo));
        return resultado;
    } catch (const EKVError &e) {
        // Each EKVError raised inside the try passes here, the refusal of a connection without
        // https included. Exceptions of other types go to the caller unchanged.
        throw EKVError(TZQEnviaDiopsLib::ObterCausaErroANS(e.message()));
    }
}
