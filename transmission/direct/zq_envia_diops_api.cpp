/*
 * Sends a filing to the regulator's SOAP services over https and turns the outcome, success or
 * failure, into a response structure. EnviarPelaRotaDireta runs the send on a worker thread, which
 * passes the request's text or byte pieces to enviarConteudo and from there to enviar. That
 * function checks the settings, builds the envelope, downloads the service description, checks the
 * endpoint it names and only then posts with the credentials. Failures travel as exceptions up to
 * enviarConteudo, which writes them into Retorno. Meanwhile OrigemRetorno records whether the
 * program, the connection or the server caused them. Request and response are shared by pointer
 * and reference, so they must outlive the call.
 */
#include "transmission/direct/zq_envia_diops_api.h"

#include "framework/net/kv_net_curl.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "transmission/receipt/zq_envia_diops_lib.h"
#include "transmission/receipt/zq_envia_diops_recibo.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "transmission/soap/zq_wsdiops_arquivo.h"
#include "transmission/soap/zq_wsdiops_cadastral.h"
#include "transmission/soap/zq_wsdiops_financeiro2024.h"
#include "transmission/soap/zq_wsdiops_financeiro_ate2016.h"
#include "xml/writer/foltra_xml_lib.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QUrl>
#include <memory>

namespace {

constexpr int ConnectTimeoutMs = 30000;
// A filing's reply is a few KB.
constexpr qint64 TamanhoMaximoResposta = 16LL * 1024 * 1024;

// The configured web-service host as an https address; raises when missing or malformed.
QUrl servidorConfigurado()
{
    const QString host = KVString::Trim(KVNetSettings::Value(ZQTransmissaoSettings::WebServiceHost));
    // Strict parsing rejects malformed characters instead of repairing them, so a mistyped setting
    // raises here and does not become another host.
    const QUrl url(QStringLiteral("https://") + host, QUrl::StrictMode);
    // Only a host, with a port if needed, is accepted. A value like "servidor/caminho" would parse
    // as a valid address, but its path would be dropped later, when only the authority is used.
    if (host.isEmpty() || host.contains(QLatin1Char('/')) || !url.isValid() || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        throw EKVError(QStringLiteral("O endereço do servidor de serviços da ANS não está configurado corretamente (") +
                       QString::fromLatin1(ZQTransmissaoSettings::WebServiceHost) + QStringLiteral(")."));
    return url;
}

// Only an https endpoint on the configured host receives the credentials.
void conferirEndereco(const QString &endereco, const QUrl &servidor)
{
    const QUrl url(endereco, QUrl::StrictMode);
    const bool ok = url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                    url.host().compare(servidor.host(), Qt::CaseInsensitive) == 0 &&
                    url.port(443) == servidor.port(443) && url.userInfo().isEmpty();
    if (!ok)
        throw EKVError(QStringLiteral("O endereço de envio indicado pela descrição do serviço (") + endereco +
                       QStringLiteral(") não é https no servidor configurado (") + servidor.authority() +
                       QStringLiteral("). O arquivo não foi enviado."));
}

// The sentence of what failed first, the technical text (the library's or the
// protocol's, often in English) on a line of its own after it.
QString comDetalhe(const QString &falha, const QString &detalhe)
{
    // A blank detail must not leave a "Detalhe:" line with nothing after it.
    if (KVString::Trim(detalhe).isEmpty())
        return falha;
    return falha + QStringLiteral("\r\nDetalhe: ") + detalhe;
}

// Supplies the technical line that comDetalhe puts after the Portuguese sentence. A status not
// listed gives only its number, for example "HTTP 502".
QString textoHttp(long status)
{
    switch (status) {
    case 401:
        return QStringLiteral("HTTP 401 Unauthorized");
    case 403:
        return QStringLiteral("HTTP 403 Forbidden");
    case 404:
        return QStringLiteral("HTTP 404 Not Found");
    case 407:
        return QStringLiteral("HTTP 407 Proxy Authentication Required");
    case 500:
        return QStringLiteral("HTTP 500 Internal Server Error");
    case 503:
        return QStringLiteral("HTTP 503 Service Unavailable");
    default:
        return QStringLiteral("HTTP %1").arg(status);
    }
}

// One https exchange with the settings every call of the route shares. It tells
// origem whose text a failure is: the connection's when no reply came back, the
// server's once it replied.
class TChamada {
public:
    // Configures one curl handle that serves both the download of the description and the post.
    // The caller must keep origem alive as long as this object, because later calls write to it.
    TChamada(const TZQEnviaDIOPSProxy &proxy, TZQOrigemRetorno &origem) : m_origem(origem)
    {
        CURL *h = m_transfer.handle();
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
        // A redirect would lead to an address that conferirEndereco has not seen. Not followed, a
        // 3xx reply reaches the status checks and is reported as a failure.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        // With no file configured, curl keeps its default certificate store. The temporary path
        // may go away after the call because curl copies string options.
        const QString caFile = KVString::Trim(KVNetSettings::Value(ZQTransmissaoSettings::CAFile));
        if (!caFile.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(caFile).constData());
        // The regulator checks a filing before it answers: the silence limit is long,
        // and the whole exchange has a limit of its own.
        m_transfer.SetTimeouts(ConnectTimeoutMs, ZQTransmissaoSettings::TempoLimiteRespostaSegundos() * 1000);
        const int limite = ZQTransmissaoSettings::TempoLimiteEnvioSegundos();
        // The deadline starts counting here and not at each transfer, so both exchanges share it:
        // with a limit of 300 seconds, a description that takes 20 leaves 280 for the post. The
        // multiplication is done in 64 bits so that a large setting does not overflow.
        m_transfer.SetDeadline(QDeadlineTimer(qint64(limite) * 1000),
                               QStringLiteral("O envio passou do tempo limite de %1 segundos (%2) e foi interrompido; "
                                              "nada mais foi enviado.")
                                   .arg(limite)
                                   .arg(QString::fromLatin1(ZQTransmissaoSettings::TempoLimiteEnvio)));
        m_transfer.SetMaxBody(TamanhoMaximoResposta);
        // The switch alone is not enough: without a proxy host the connection is made without
        // these proxy settings.
        if (proxy.UsarProxy && !KVString::Trim(proxy.Servidor).isEmpty())
            m_transfer.SetProxy(proxy.Servidor, proxy.Porta, proxy.Usuario, proxy.Senha);
    }

    // Fetches the service description and accepts status 200 only. On success it leaves origem
    // alone, so a later problem with the description or its endpoint still counts as the program's
    // own.
    QByteArray Obter(const QString &url)
    {
        m_transfer.SetURL(url);
        curl_easy_setopt(m_transfer.handle(), CURLOPT_HTTPGET, 1L);
        const QString falha = QStringLiteral("Não foi possível obter a descrição do serviço (") + url +
                              QStringLiteral("). ");
        if (!m_transfer.Perform()) {
            m_origem = TZQOrigemRetorno::Conexao;
            throw EKVError(comDetalhe(falha + m_transfer.Cause(), m_transfer.Detail()));
        }
        if (m_transfer.Status() != 200) {
            m_origem = TZQOrigemRetorno::Servidor;
            throw EKVError(comDetalhe(
                falha + QStringLiteral("O servidor respondeu com o código HTTP %1.").arg(m_transfer.Status()),
                textoHttp(m_transfer.Status())));
        }
        return m_transfer.Body();
    }

    // Posts the envelope and returns the reply body, which may be a SOAP fault for the caller to
    // read. The envelope is read during the transfer, so it must stay alive until this returns.
    // The credentials are set only here, so the earlier download goes out without them.
    QByteArray
    Postar(const QString &url, const KVNetCurl::IUploadSource &envelope, const QString &usuario, const QString &senha)
    {
        CURL *h = m_transfer.handle();
        m_transfer.SetURL(url);
        // The empty Expect header keeps curl from announcing a large body and waiting for the
        // server's go-ahead before sending it.
        m_transfer.SetHeaders({QStringLiteral("Content-Type: text/xml; charset=utf-8"),
                               QStringLiteral("SOAPAction: \"\""),
                               QStringLiteral("Expect:")});
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, usuario.toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, senha.toUtf8().constData());
        // Read while it goes out: the envelope is never copied.
        m_transfer.SetPostBody(envelope);
        const bool ok = m_transfer.Perform();
        // Clears the password from the handle before the result is looked at, so this happens on
        // the failure path too.
        curl_easy_setopt(h, CURLOPT_PASSWORD, "");
        if (!ok) {
            m_origem = TZQOrigemRetorno::Conexao;
            throw EKVError(comDetalhe(QStringLiteral("O arquivo não pôde ser enviado. ") + m_transfer.Cause(),
                                      m_transfer.Detail()));
        }
        // From here on a reply exists, so whatever goes wrong next, including while enviar reads
        // the body, is attributed to the server.
        m_origem = TZQOrigemRetorno::Servidor;
        const long status = m_transfer.Status();
        const QByteArray body = m_transfer.Body();
        // A SOAP fault comes with status 500 and is read with the reply.
        const bool soap = m_transfer.Headers().end() !=
                          std::find_if(m_transfer.Headers().begin(), m_transfer.Headers().end(), [](const auto &h) {
                              return h.first.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0 &&
                                     h.second.contains(QLatin1String("xml"), Qt::CaseInsensitive);
                          });
        // A 500 with content type "text/xml; charset=utf-8" is returned for reading, while a 500
        // with an HTML error page is raised as a refusal, like any other status.
        if (status == 200 || (status == 500 && soap))
            return body;
        throw EKVError(comDetalhe(QStringLiteral("O servidor recusou o envio com o código HTTP %1.").arg(status),
                                  textoHttp(status)));
    }

private:
    KVNetCurl::TTransfer m_transfer;
    TZQOrigemRetorno &m_origem;
};

// What enviar takes from a reply: the text in which the protocol is looked for, and the first
// processing error. The latter is filled only by the two services whose receipt lists errors.
struct TResposta {
    QString Texto;
    QString ErroProcessamento;
};

// The filing of one send: its text, or its bytes in the writer's pieces.
class TConteudo {
public:
    // One of the two is given.
    TConteudo(const QString *texto, const QList<QByteArray> *pedacos) : m_texto(texto), m_pedacos(pedacos) {}

    // The trimmed text, for the services that take the filing's document element.
    QString Texto() const
    {
        if (m_texto)
            return KVString::Trim(*m_texto);
        QString texto;
        // Each byte becomes the character with the same number, as in ISO-8859-1: 0xE7 gives ç.
        // Trimming waits until all pieces are joined, so blanks where two pieces meet are kept.
        for (const QByteArray &pedaco : *m_pedacos)
            texto += QLatin1StringView(pedaco);
        return KVString::Trim(texto);
    }
    // The trimmed bytes, for the service that takes them in base64.
    TZQWSDIOPSArquivo Bytes() const
    {
        return m_texto ? TZQWSDIOPSArquivo::DoTexto(*m_texto) : TZQWSDIOPSArquivo::DosPedacos(*m_pedacos);
    }

private:
    // Neither pointer is owned. The caller's text or list must outlive this object, and the text
    // is used when it is given.
    const QString *m_texto = nullptr;
    const QList<QByteArray> *m_pedacos = nullptr;
};

// Runs one complete send and raises on any failure. Everything that can be checked locally comes
// before the first connection, and the endpoint check comes before the credentials are used.
TResposta enviar(const TZQEnviaDIOPSRequest &request,
                 const TConteudo &conteudo,
                 const QString &usuario,
                 const QString &senha,
                 TZQOrigemRetorno &origem)
{
    ZQEnviaDiopsAPI::ConferirConfiguracao(request.TipoXML, true);
    const QUrl servidor = servidorConfigurado();
    TZQWSDIOPSServico servico;
    std::unique_ptr<KVNetCurl::IUploadSource> envelope;
    // The filing type picks the service: registration and the older financial layout carry the
    // filing as text inside the envelope, and every other type goes to the 2024 service as bytes
    // together with the user name.
    const bool cadastral = request.TipoXML == XMLCadastral;
    const bool legadoFinanceiro = request.TipoXML == XMLFinanceiroAte2015;
    if (cadastral || legadoFinanceiro) {
        const QString texto = conteudo.Texto();
        // Refuses a text that Windows-1252 cannot hold before anything is sent, with the same
        // message the byte form uses.
        if (!KVAnsi::CanEncode(texto))
            throw EKVError(TZQWSDIOPSArquivo::TextoNaoCodificavel());
        servico = cadastral ? ZQWSDIOPSCadastral::Servico() : ZQWSDIOPSFinanceiroAte2016::Servico();
        // The unique_ptr keeps the envelope alive until after Postar, which reads from it while
        // sending.
        envelope = std::make_unique<KVNetCurl::TUploadBytes>(cadastral ? ZQWSDIOPSCadastral::Requisicao(texto)
                                                                       : ZQWSDIOPSFinanceiroAte2016::Requisicao(texto));
    } else {
        servico = ZQWSDIOPSFinanceiro2024::Servico();
        envelope = std::make_unique<ZQWSDIOPSFinanceiro2024::TRequisicao>(conteudo.Bytes(), usuario);
    }
    // Uses the authority and not just the host, so a configured port stays in the address.
    QString descricao = QStringLiteral("https://") + servidor.authority() + servico.Caminho;
    if (!servico.Consulta.isEmpty())
        descricao += QLatin1Char('?') + servico.Consulta;

    TChamada chamada(request.Proxy, origem);
    // The address to post to is taken from the downloaded description, for the service and port
    // names expected, and is not fixed in the program. That is why it has to be checked against
    // the configured host next.
    const QString endpoint = ZQWSDIOPS::EnderecoDaPorta(chamada.Obter(descricao), servico.Servico, servico.Porta);
    conferirEndereco(endpoint, servidor);
    const QByteArray reply = chamada.Postar(endpoint, *envelope, usuario, senha);

    TResposta resposta;
    if (cadastral || legadoFinanceiro) {
        const TZQWSDIOPSRecibo recibo = cadastral ? ZQWSDIOPSCadastral::LerResposta(reply)
                                                  : ZQWSDIOPSFinanceiroAte2016::LerResposta(reply);
        // Only the first error of the receipt is passed on. The protocol text is filled in either
        // way.
        if (!recibo.Erros.isEmpty())
            resposta.ErroProcessamento = recibo.Erros.first();
        // Puts the number into a sentence, for example "protocolo 4711", because enviarConteudo
        // passes the text of every route to the same ObterProtocolo.
        resposta.Texto = QStringLiteral("protocolo ") + QString::number(recibo.SequencialTransacao);
    } else {
        resposta.Texto = ZQWSDIOPSFinanceiro2024::LerResposta(reply);
    }
    return resposta;
}

} // namespace

TZQEnviaDiopsAPI::TZQEnviaDiopsAPI(const QString &ano) : m_ano(ano) {}

bool TZQEnviaDiopsAPI::EnviarFromContent(const QString &conteudoXML, const QString &usuario, const QString &senha)
{
    return enviarConteudo(&conteudoXML, nullptr, usuario, senha);
}

bool TZQEnviaDiopsAPI::EnviarFromPedacos(const QList<QByteArray> &pedacos, const QString &usuario, const QString &senha)
{
    return enviarConteudo(nullptr, &pedacos, usuario, senha);
}

// Shared by the text and pieces forms, with exactly one of the pointers set. The return value and
// Enviado differ: true means the exchange ended without an exception, while Enviado also needs a
// protocol in the reply. A reply without one gives true with Enviado false.
bool TZQEnviaDiopsAPI::enviarConteudo(const QString *texto,
                                      const QList<QByteArray> *pedacos,
                                      const QString &usuario,
                                      const QString &senha)
{
    TZQEnviaDIOPSResponse &response = ZQEnviaDIOPSResponse;
    response.Enviado = false;
    // Starts as the program's, so a failure before any connection, such as a missing setting, is
    // attributed correctly.
    response.OrigemRetorno = TZQOrigemRetorno::Programa;
    try {
        if (!ZQEnviaDIOPSRequest)
            throw EKVError(QStringLiteral("Nenhuma requisição de envio foi informada."));
        TZQEnviaDIOPSRequest &request = *ZQEnviaDIOPSRequest;
        // The origin is passed by reference, so the value TChamada sets is kept even when enviar
        // leaves by an exception.
        const TResposta resposta = enviar(request, TConteudo(texto, pedacos), usuario, senha, response.OrigemRetorno);
        response.Retorno = resposta.Texto;
        response.Protocolo = TZQEnviaDiopsLib::ObterProtocolo(resposta.Texto);
        response.Enviado = !response.Protocolo.trimmed().isEmpty();
        response.ErroProcessamento = resposta.ErroProcessamento;
        if (SalvarRecibo) {
            // A blank protocol does not overwrite the one the request may already hold. This
            // writes to the caller's request, from the worker thread on the direct route.
            if (!response.Protocolo.trimmed().isEmpty())
                request.Protocolo = response.Protocolo;
            TZQEnviaDiopsLib::GerarRecibo(request, response);
        }
        return true;
    } catch (const EKVError &e) {
        response.Retorno = TZQEnviaDiopsLib::ObterCausaErroANS(e.message());
    } catch (const std::exception &e) {
        // A lack of memory among others: said in Portuguese, its technical text after it.
        response.Retorno = TZQEnviaDiopsLib::ObterCausaErroANS(KVException::Texto(e));
    }
    response.Enviado = false;
    return false;
}

// Reads the whole file, decodes it to text and goes on as EnviarFromContent. If the file cannot be
// opened, the response is filled here because enviarConteudo is never reached.
bool TZQEnviaDiopsAPI::EnviarFromFile(const QString &arquivoXML, const QString &usuario, const QString &senha)
{
    QFile file(arquivoXML);
    if (!file.open(QIODevice::ReadOnly)) {
        ZQEnviaDIOPSResponse.Enviado = false;
        ZQEnviaDIOPSResponse.OrigemRetorno = TZQOrigemRetorno::Programa;
        ZQEnviaDIOPSResponse.Retorno = QStringLiteral("Não foi possível ler o arquivo ") + arquivoXML +
                                       QStringLiteral(": ") + file.errorString();
        return false;
    }
    return EnviarFromContent(TZQEnviaDIOPSRecibo::DecodificarTexto(file.readAll()), usuario, senha);
}

TZQEnviaDiopsAPIThread::TZQEnviaDiopsAPIThread(const QString &ano, bool) : EnviarXML(ano) {}

// Waits for run to end before the members are destroyed, since run works on EnviarXML. Destroying
// a QThread that is still running would also abort the program.
TZQEnviaDiopsAPIThread::~TZQEnviaDiopsAPIThread() { wait(); }

void TZQEnviaDiopsAPIThread::run()
{
    try {
        EnviarXML.ZQEnviaDIOPSRequest = ZQEnviaDIOPSRequest;
        if (!ZQEnviaDIOPSRequest) {
            // With no request, this call goes through the normal path only to let enviarConteudo
            // notice the null pointer and put its message in the response.
            EnviarXML.EnviarFromContent(QString(), QString(), QString());
            return;
        }
        const TZQEnviaDIOPSRequest &request = *ZQEnviaDIOPSRequest;
        // Pieces take precedence: ConteudoXML is read only when the list is empty.
        if (!request.PedacosXML.isEmpty())
            EnviarXML.EnviarFromPedacos(request.PedacosXML, request.UsuarioANS, request.SenhaANS);
        else
            EnviarXML.EnviarFromContent(request.ConteudoXML, request.UsuarioANS, request.SenhaANS);
    } catch (...) {
        // EnviarFromContent reports every failure in the response; nothing may leave the thread.
        EnviarXML.ZQEnviaDIOPSResponse.Enviado = false;
    }
}

namespace ZQEnviaDiopsAPI {

// Raises on the first setting that is missing or malformed and returns quietly otherwise. enviar
// calls it with direta set before each send, and it makes no connection itself.
void ConferirConfiguracao(TTipoXML tipo, bool direta)
{
    // Raises, naming the setting, when the regulator's site is written wrongly.
    const QString base = ZQTransmissaoSettings::NamespaceBase();
    // Outside the direct route an empty address is accepted, since only the reading of it above
    // has to succeed.
    if (!direta)
        return;
    // Called only for the exception it raises; the address it returns is not needed here.
    servidorConfigurado();
    if (base.isEmpty())
        throw EKVError(QStringLiteral("O endereço da ANS dos namespaces dos serviços não está configurado (") +
                       QString::fromLatin1(KVNetSettings::RegulatorSite) + QStringLiteral(")."));
    // Only the two services that carry the filing as text are held to having a schema namespace;
    // for other types its absence is no obstacle.
    if ((tipo == XMLCadastral || tipo == XMLFinanceiroAte2015) && ZQWSDIOPS::SchemaNamespace().isEmpty())
        throw EKVError(TFOLTRAXMLLib::NamespaceDIOPSAusente());
}

// Blocks the caller until the worker has finished, calling aguardar between waits so that the
// caller can, for instance, keep its window alive. Send failures come back in the response and not
// as exceptions.
TZQEnviaDIOPSResponse EnviarPelaRotaDireta(TZQEnviaDIOPSRequest &request, const std::function<void()> &aguardar)
{
    auto worker = std::make_unique<TZQEnviaDiopsAPIThread>(request.Trimestre.left(4), true);
    // The worker uses the caller's own request, not a copy, and may write its Protocolo. The
    // caller must leave it alone until this function returns, also from within aguardar.
    worker->ZQEnviaDIOPSRequest = &request;
    worker->start();
    while (!worker->isFinished()) {
        // The function may be empty, and then this only waits. If it throws, the worker's
        // destructor still waits for the thread, so the request is not abandoned while in use.
        if (aguardar)
            aguardar();
        // Returns as soon as the thread ends, so 300 ms is the longest pause between two calls of
        // aguardar and not a delay added to the send.
        worker->wait(300);
    }
    TZQEnviaDIOPSResponse response;
    // Read only after the loop has seen the thread finished, so no lock is needed.
    const TZQEnviaDIOPSResponse &sent = worker->EnviarXML.ZQEnviaDIOPSResponse;
    response.Enviado = sent.Enviado;
    response.Protocolo = sent.Protocolo;
    response.Retorno = sent.Retorno;
    response.OrigemRetorno = sent.OrigemRetorno;
    response.ArquivoRecibo = sent.ArquivoRecibo;
    response.TextoRecibo = sent.TextoRecibo;
    // The folder comes from the request, unlike the other fields, which come from the worker's
    // response.
    response.PastaRecibo = request.PastaRecibo;
    // The fields were copied first because sent refers to memory inside the worker and is invalid
    // after this.
    worker.reset();
    return response;
}

} // namespace ZQEnviaDiopsAPI
