// The direct route against a loopback SOAP server of our own (TLS with a
// certificate made at start-up, Basic credentials, envelope checks) that
// records what it received.
#include "transmission/direct/zq_envia_diops_api.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_system_strings.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_soap_server.h"
#include "tests/support/test_support.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "transmission/soap/zq_wsdiops_soap.h"
#include "xml/writer/foltra_xml_lib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <memory>

namespace zq_envia_diops_api_test {

namespace {

using diops::test::TEnvSetting;
using diops::test::TSoapServer;

const QString NsBase = TSoapServer::NsBase();
// The credentials the loopback server accepts. Request() fills them in, so a test that needs a
// refusal has to replace the password after building its request.
const QString User = TSoapServer::User();
const QString Password = TSoapServer::Password();

// A registration filing with blanks, a line break and a comment around its root. XML allows the
// declaration only at the very start of a document, so the text is readable only once its leading
// blanks are cut.
QString registrationFiling()
{
    return QStringLiteral(
        "  \r\n<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<!-- gerado -->\r\n"
        "<diopsCadastral xmlns=\"http://ans.exemplo/padroes/diops/schemas\">"
        "<identificador><registroANS>123456</registroANS><razaoSocial>Sa\u00fade S\u00e3o Jo\u00e3o</razaoSocial>"
        "</identificador><epilogo><hash>ABC</hash></epilogo></diopsCadastral>\r\n\t");
}

QString legacyFinancialFiling()
{
    return QStringLiteral(
        "<?xml version=\"1.0\"?><s:diopsFinanc xmlns:s=\"http://ans.exemplo/padroes/diops/schemas\">"
        "<s:identificador><s:periodo>201504</s:periodo></s:identificador><s:epilogo><s:hash>1</s:hash>"
        "</s:epilogo></s:diopsFinanc>");
}

// A filing of the newer financial layout, with no namespace at all. The en dash (U+2013) is not in
// Latin-1 but has a byte in windows-1252, so it shows whether the text is encoded with the code
// page its declaration names; the blanks at both ends must not reach the hash.
QString currentFiling()
{
    return QStringLiteral(
        "\r\n <?xml version=\"1.0\" encoding=\"windows-1252\"?><diops><operadora>Sa\u00fade &amp; Cia \u2013 "
        "a\u00e7\u00e3o</operadora><valor>1234.56</valor></diops>  \r\n");
}

// Settings and a receipt folder that last as long as one test. The tests build a request with
// Request(), change what their case needs, and pass it either to Send(), which works in the test's
// own thread, or to EnviarPelaRotaDireta, which uses the worker.
class DirectRoute : public ::testing::Test {
protected:
    TEnvSetting site{KVNetSettings::RegulatorSite, QStringLiteral("ans.exemplo")};
    // Not the address a test connects to, which is WebServiceHost. This one turns up in the list
    // of possible causes that follows an error, as the unreachable host test checks.
    TEnvSetting receiving{ZQTransmissaoSettings::ServidorRecepcao, QStringLiteral("https://recepcao.exemplo")};
    TEnvSetting schema{TFOLTRAXMLLib::NamespaceDIOPSSetting,
                       QStringLiteral("http://ans.exemplo/padroes/diops/schemas")};
    diops::test::TempFolder receipts;

    // A request that is complete for the direct route without a proxy. The period is year and
    // month together, and Send() takes the year from its first four characters, so a shorter text
    // would give a wrong year.
    TZQEnviaDIOPSRequest Request(TTipoXML tipo, const QString &xml, const QString &period = QStringLiteral("202301"))
    {
        TZQEnviaDIOPSRequest r;
        r.TipoXML = tipo;
        r.ConteudoXML = xml;
        r.Trimestre = period;
        r.UsuarioANS = User;
        r.SenhaANS = Password;
        r.RegistroANS = QStringLiteral("123456");
        r.RazaoSocial = QStringLiteral("Operadora Exemplo");
        r.PastaRecibo = receipts.path();
        return r;
    }

    // One send as the worker does it.
    static TZQEnviaDIOPSResponse Send(TZQEnviaDIOPSRequest &request, bool *replied = nullptr)
    {
        // The period 202301 gives "2023" here.
        TZQEnviaDiopsAPI api(request.Trimestre.left(4));
        // The sender holds a pointer to the caller's request and writes the protocol number back
        // through it, which is why Send() takes the request by a non-const reference and why it
        // must outlive the call.
        api.ZQEnviaDIOPSRequest = &request;
        // The result says that the exchange ended with a usable reply, not that the filing was
        // accepted: for the "aguardar" scenario it is true while Enviado stays false.
        const bool r = api.EnviarFromContent(request.ConteudoXML, request.UsuarioANS, request.SenhaANS);
        if (replied)
            *replied = r;
        return api.ZQEnviaDIOPSResponse;
    }
};

// The regulator's site may be written with or without its scheme; anything else
// that is no address is refused with a message naming the setting, before any send.
TEST(RegulatorSiteSetting, WithOrWithoutSchemeAndMalformedValuesNamed)
{
    struct Case {
        QString value;
        QString base; // empty: refused (or not set, for an empty value)
    };
    const Case cases[] = {
        {QStringLiteral("ans.exemplo"), QStringLiteral("http://ans.exemplo")},
        {QStringLiteral("https://ans.exemplo/"), QStringLiteral("http://ans.exemplo")},
        {QStringLiteral(" HTTP://www.ans.exemplo "), QStringLiteral("http://www.ans.exemplo")},
        {QStringLiteral("ans.exemplo:8443/base/"), QStringLiteral("http://ans.exemplo:8443/base")},
        {QStringLiteral("ftp://ans.exemplo"), QString()},
        {QStringLiteral("http://http://ans.exemplo"), QString()},
        {QStringLiteral("https://"), QString()},
        {QStringLiteral("ans exemplo"), QString()},
        {QStringLiteral("ans.exemplo?x=1"), QString()},
    };
    // The other settings the check needs are filled in, so a refusal in the loop can only come
    // from the site's value.
    TEnvSetting server{ZQTransmissaoSettings::WebServiceHost, QStringLiteral("recepcao.exemplo")};
    TEnvSetting schema{TFOLTRAXMLLib::NamespaceDIOPSSetting,
                       QStringLiteral("http://ans.exemplo/padroes/diops/schemas")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        TEnvSetting site{KVNetSettings::RegulatorSite, c.value};
        if (!c.base.isEmpty()) {
            EXPECT_EQ(ZQTransmissaoSettings::NamespaceBase(), c.base);
            EXPECT_NO_THROW(ZQEnviaDiopsAPI::ConferirConfiguracao(XMLFinanceiro2024, true));
            continue;
        }
        // A malformed site is refused on both routes, and the message must hold the setting's name
        // and the value as typed, less the blanks around it, so that the user can find what to
        // correct.
        for (const bool direta : {true, false}) {
            const QString message = diops::test::ErrorMessage(
                [&] { ZQEnviaDiopsAPI::ConferirConfiguracao(XMLCadastral, direta); });
            EXPECT_TRUE(message.contains(QStringLiteral("Links/RegulatorSite"))) << message.toStdString();
            EXPECT_TRUE(message.contains(c.value.trimmed())) << message.toStdString();
        }
    }
    // A setting left out is told apart from a malformed one: the base is empty and the message
    // says that it is not configured.
    TEnvSetting none{KVNetSettings::RegulatorSite, QString()};
    EXPECT_TRUE(ZQTransmissaoSettings::NamespaceBase().isEmpty());
    EXPECT_TRUE(diops::test::ErrorMessage([] {
                    ZQEnviaDiopsAPI::ConferirConfiguracao(XMLCadastral, true);
                }).contains(QStringLiteral("não está configurado")));
}

// Sends one filing through each kind of service and compares three things: the response given to
// the caller, the receipt written on disk, and the requests the server recorded.
TEST_F(DirectRoute, EachRouteSendsWhatTheServerExpects)
{
    // Two paths are kept for each kind because the service description and the service need not
    // share one: the older financial service is described under /padroes/diops/schemas but called
    // at /srvDiopsFinanceiro. The two newer kinds expect v2024 in the path although the request's
    // period is 202301, so the version there is not the period's year.
    const struct {
        TTipoXML kind;
        QString xml;
        const char *description;
        const char *endpoint;
        QString bodyElement;
        const char *retorno;
        const char *file;
    } cases[] = {
        // clang-format off
        {XMLCadastral, registrationFiling(), "/srvDiopsCadastral?WSDL", "/srvDiopsCadastral",
         QStringLiteral("{http://ans.exemplo/padroes/diops/schemas}diopsCadastral"), "protocolo 4242",
         "RECIBO_ANS_DIOPS_CADASTRAL_4242.HTML"},
        {XMLFinanceiroAte2015, legacyFinancialFiling(), "/padroes/diops/schemas/diopsFinanceiro.wsdl",
         "/srvDiopsFinanceiro", QStringLiteral("{http://ans.exemplo/padroes/diops/schemas}diopsFinanc"),
         "protocolo 4242", "RECIBO_ANS_DIOPS_TRIMESTRAL_4242.HTML"},
        {XMLFinanceiro2019, currentFiling(), "/diops/financeiro/v2024/service?wsdl", "/diops/financeiro/v2024/service",
         QStringLiteral("{http://ans.exemplo/ws/diops/financeiro}enviar"),
         "Arquivo recebido com sucesso. Protocolo 987654", "RECIBO_ANS_DIOPS_TRIMESTRAL_987654.HTML"},
        {XMLMensal, currentFiling(), "/diops/financeiro/v2024/service?wsdl", "/diops/financeiro/v2024/service",
         QStringLiteral("{http://ans.exemplo/ws/diops/financeiro}enviar"),
         "Arquivo recebido com sucesso. Protocolo 987654", "RECIBO_ANS_DIOPS_MENSAL_987654.HTML"},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.endpoint);
        // A new server for each case, so that the counts of recorded requests below start from
        // zero.
        TSoapServer server(QStringLiteral("ok"));
        ASSERT_TRUE(server.ok());
        TZQEnviaDIOPSRequest request = Request(c.kind, c.xml);
        bool replied = false;
        const TZQEnviaDIOPSResponse response = Send(request, &replied);
        EXPECT_TRUE(replied);
        EXPECT_TRUE(response.Enviado) << response.Retorno.toStdString();
        EXPECT_EQ(response.Retorno, QString::fromLatin1(c.retorno));
        // The cut starts at the last blank and keeps it: "protocolo 4242" gives " 4242". The
        // protocol number is expected with that leading blank in the response and in the request,
        // while the receipt's file name has the digits alone.
        const QString number = QString::fromLatin1(c.retorno).mid(
            QString::fromLatin1(c.retorno).lastIndexOf(QLatin1Char(' ')));
        EXPECT_EQ(response.Protocolo, number);
        EXPECT_EQ(request.Protocolo, number);
        EXPECT_EQ(QFileInfo(response.ArquivoRecibo).fileName(), QString::fromLatin1(c.file));
        EXPECT_TRUE(QFileInfo::exists(response.ArquivoRecibo));
        // The number brings its own blank, so two blanks stand between the label and the digits in
        // the receipt.
        EXPECT_TRUE(response.TextoRecibo.contains(QStringLiteral(" N\u00famero do Recibo: ") + number +
                                                  QStringLiteral(" <BR />")));

        const QList<QJsonObject> gets = server.Received(QStringLiteral("GET"));
        ASSERT_EQ(gets.size(), 1);
        EXPECT_EQ(gets[0][QStringLiteral("path")].toString(), QString::fromLatin1(c.description));
        // The description is fetched without the user's credentials; they go out only with the
        // call that follows it.
        EXPECT_FALSE(gets[0][QStringLiteral("authorization")].toBool());
        const QList<QJsonObject> posts = server.Received(QStringLiteral("POST"));
        ASSERT_EQ(posts.size(), 1);
        const QJsonObject &post = posts[0];
        EXPECT_EQ(post[QStringLiteral("path")].toString(), QString::fromLatin1(c.endpoint));
        EXPECT_TRUE(post[QStringLiteral("authorized")].toBool());
        // The header must be present with an empty quoted value, which is two quote characters and
        // not an empty header.
        EXPECT_EQ(post[QStringLiteral("soapaction")].toString(), QStringLiteral("\"\""));
        // The server's own checks of the envelope end up in this list; on a failure the whole
        // record is printed, since the list alone may not show what was sent.
        EXPECT_TRUE(post[QStringLiteral("problems")].toArray().isEmpty()) << QJsonDocument(post).toJson().toStdString();
        EXPECT_EQ(post[QStringLiteral("body_element")].toString(), c.bodyElement);
        // In the two older kinds the filing itself is the body element, so there is no enviar
        // element with a hash and a user to look at.
        if (c.kind == XMLCadastral || c.kind == XMLFinanceiroAte2015)
            continue;
        // Comparing arrays also fixes the order of the children, not only their presence.
        EXPECT_EQ(post[QStringLiteral("children")].toArray(),
                  QJsonArray({QStringLiteral("diops"), QStringLiteral("hash"), QStringLiteral("usuario")}));
        EXPECT_TRUE(post[QStringLiteral("hash_ok")].toBool());
        EXPECT_EQ(post[QStringLiteral("usuario")].toString(), User);
        // Hash and content are both taken from the trimmed text. If one of them used the text with
        // its outer blanks, the hash would no longer belong to the content sent.
        const QString trimmed = KVString::Trim(c.xml);
        EXPECT_EQ(post[QStringLiteral("diops_b64")].toString().toLatin1(), KVAnsi::Encode(trimmed).toBase64());
        EXPECT_EQ(post[QStringLiteral("hash")].toString(), ZQWSDIOPS::HashDiops(trimmed));
    }
}

// A receipt that lists errors still counts as a delivery. Only its first error is shown, escaped
// for HTML: <sem> arrives in the text as &lt;sem&gt; and the ampersand as &amp;, or a browser
// would take them for markup.
TEST_F(DirectRoute, RegistrationReceiptWithErrorsIsSentAndShowsTheFirstUnderImpediments)
{
    TSoapServer server(QStringLiteral("erro"));
    ASSERT_TRUE(server.ok());
    TZQEnviaDIOPSRequest request = Request(XMLCadastral, registrationFiling());
    const TZQEnviaDIOPSResponse response = Send(request);
    EXPECT_TRUE(response.Enviado);
    EXPECT_TRUE(response.TextoRecibo.contains(
        QStringLiteral("<BR /> Batimentos impeditivos: <BR />\r\n Conta 1234 &lt;sem&gt; saldo &amp; fim\r\n")));
    EXPECT_FALSE(response.TextoRecibo.contains(QLatin1String("Segundo erro")));
}

// Refusals by the server, from a wrong password to a receipt that lacks its identification. They
// must come back as text in Retorno and leave no trace of a delivery, neither a protocol number
// nor a receipt folder.
TEST_F(DirectRoute, FailuresComeBackAsTheTextWithItsCause)
{
    // The first two rows meet the same HTTP 401 with different advice: the monthly filing's causes
    // name the password, the registration filing's name an overloaded server. The list of causes
    // thus depends on the kind of filing and not on the code alone.
    const struct {
        const char *scenario;
        TTipoXML kind;
        QString password;
        QString start;    // Retorno begins with it
        QString contains; // and holds it
    } cases[] = {
        // clang-format off
        {"ok", XMLMensal, QStringLiteral("errada"),
         QStringLiteral(
             "O servidor recusou o envio com o c\u00f3digo HTTP 401.\r\nDetalhe: HTTP 401 Unauthorized\r\n\r\n"
             "Poss\u00edveis causas:"),
         QStringLiteral("A senha junto ANS est\u00e1 incorreta")},
        {"ok", XMLCadastral, QStringLiteral("errada"),
         QStringLiteral("O servidor recusou o envio com o c\u00f3digo HTTP 401."), QStringLiteral("sobrecarregado")},
        {"hash", XMLCadastral, Password, QStringLiteral("Hash do arquivo inv\u00e1lido"), QString()},
        {"versao", XMLFinanceiroAte2015, Password, QStringLiteral("Vers\u00e3o do leiaute inv\u00e1lida"), QString()},
        {"diopsexception", XMLFinanceiro2023, Password, QStringLiteral("Periodo ja entregue"), QString()},
        {"noreceipt", XMLCadastral, Password,
         QStringLiteral("O recibo de entrega recebido n\u00e3o cont\u00e9m a identifica\u00e7\u00e3o"), QString()},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scenario);
        TSoapServer server(QString::fromLatin1(c.scenario));
        ASSERT_TRUE(server.ok());
        // The filing has to fit the kind; with another one the program would refuse it before
        // sending, and the server's scenario would never be reached.
        TZQEnviaDIOPSRequest request = Request(c.kind,
                                               c.kind == XMLCadastral           ? registrationFiling()
                                               : c.kind == XMLFinanceiroAte2015 ? legacyFinancialFiling()
                                                                                : currentFiling());
        request.SenhaANS = c.password;
        // Starts as true so that the check below proves that the sender returned false.
        bool replied = true;
        const TZQEnviaDIOPSResponse response = Send(request, &replied);
        EXPECT_FALSE(replied);
        EXPECT_FALSE(response.Enviado);
        EXPECT_TRUE(response.Retorno.startsWith(c.start)) << response.Retorno.toStdString();
        EXPECT_TRUE(response.Retorno.contains(c.contains));
        // The server replied, with a refusal.
        EXPECT_EQ(response.OrigemRetorno, TZQOrigemRetorno::Servidor);
        EXPECT_TRUE(response.ArquivoRecibo.isEmpty());
        EXPECT_TRUE(request.Protocolo.isEmpty());
        // Even the folder for the receipts must not be created by a failed send.
        EXPECT_FALSE(QFileInfo::exists(QDir(receipts.path()).filePath(QStringLiteral("Recibo"))));
    }
}

// The server answers that an earlier filing is still being processed. That is a reply, so the
// result is true and a receipt is kept, but it is no acceptance: Enviado is false and the number
// at the end of the message, 5, must not be taken for this filing's protocol.
TEST_F(DirectRoute, PleaseWaitIsNotSentButTheReceiptIsWritten)
{
    TSoapServer server(QStringLiteral("aguardar"));
    ASSERT_TRUE(server.ok());
    TZQEnviaDIOPSRequest request = Request(XMLFinanceiro2024, currentFiling(), QStringLiteral("202401"));
    bool replied = false;
    const TZQEnviaDIOPSResponse response = Send(request, &replied);
    EXPECT_TRUE(replied);
    EXPECT_FALSE(response.Enviado);
    EXPECT_EQ(response.Retorno, QStringLiteral("Favor aguardar o processamento do arquivo anterior. Protocolo 5"));
    EXPECT_EQ(response.OrigemRetorno, TZQOrigemRetorno::Servidor);
    EXPECT_TRUE(response.Protocolo.isEmpty());
    EXPECT_TRUE(request.Protocolo.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(response.ArquivoRecibo));
    // With no protocol number to use, the receipt's name carries eight digits and an underscore in
    // its place. The pattern leaves the digits open because they are not fixed by the test.
    EXPECT_TRUE(QFileInfo(response.ArquivoRecibo)
                    .fileName()
                    .contains(QRegularExpression(QStringLiteral("_DIOPS_TRIMESTRAL_\\d{8}_"))));
    // value(0) gives an empty object when nothing was recorded, so a missing request fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(server.Received(QStringLiteral("GET")).value(0)[QStringLiteral("path")].toString(),
              QStringLiteral("/diops/financeiro/v2024/service?wsdl"));
}

TEST_F(DirectRoute, ThroughTheProxyEachSideSeesOnlyItsOwnCredentials)
{
    TSoapServer server(QStringLiteral("ok"));
    // The same server program run as a proxy, with a user and password unlike those of the
    // service, so that credentials sent to the wrong side can be told apart.
    TSoapServer proxy(QStringLiteral("ok"),
                      {QStringLiteral("--mode"),
                       QStringLiteral("proxy"),
                       QStringLiteral("--proxy-user"),
                       QStringLiteral("proxyuser"),
                       QStringLiteral("--proxy-password"),
                       QStringLiteral("proxysenha")});
    ASSERT_TRUE(server.ok() && proxy.ok());
    // The proxy's object set the host setting last; point it back at the service.
    TEnvSetting host(ZQTransmissaoSettings::WebServiceHost, QStringLiteral("127.0.0.1:%1").arg(server.port()));
    // The certificate file has to follow the host: the TLS session runs through the tunnel to the
    // service, so it is the service's certificate that is verified, not the proxy's.
    TEnvSetting ca(ZQTransmissaoSettings::CAFile, QDir(server.folder()).filePath(QStringLiteral("cert.pem")));
    TZQEnviaDIOPSRequest request = Request(XMLMensal, currentFiling());
    request.Proxy.UsarProxy = true;
    request.Proxy.Servidor = QStringLiteral("127.0.0.1");
    request.Proxy.Porta = proxy.port();
    request.Proxy.Usuario = QStringLiteral("proxyuser");
    request.Proxy.Senha = QStringLiteral("proxysenha");
    const TZQEnviaDIOPSResponse response = Send(request);
    EXPECT_TRUE(response.Enviado) << response.Retorno.toStdString();

    const QList<QJsonObject> tunnels = proxy.Received(QStringLiteral("CONNECT"));
    // Without a tunnel the loop below would check nothing, and a send that went around the proxy
    // would pass.
    ASSERT_FALSE(tunnels.isEmpty());
    // The CONNECT request is readable by the proxy, so it may hold the proxy's credentials only;
    // the user's own go inside the encrypted tunnel.
    for (const QJsonObject &t : tunnels) {
        EXPECT_TRUE(t[QStringLiteral("authorized")].toBool());
        EXPECT_EQ(t[QStringLiteral("proxy_user")].toString(), QStringLiteral("proxyuser"));
        EXPECT_FALSE(t[QStringLiteral("authorization")].toBool());
    }
    const QList<QJsonObject> posts = server.Received(QStringLiteral("POST"));
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(posts[0][QStringLiteral("authorized")].toBool());
    // The reverse check: the service must not be shown the password of the proxy.
    EXPECT_FALSE(posts[0][QStringLiteral("proxy_authorization")].toBool());

    // A wrong proxy password stops at the proxy.
    request.Proxy.Senha = QStringLiteral("outra");
    // The send stops at its first step, fetching the description, because that request passes
    // through the proxy too. The message names the proxy's refusal (407) in Portuguese and keeps
    // the library's text only as the detail.
    const TZQEnviaDIOPSResponse refused = Send(request);
    EXPECT_FALSE(refused.Enviado);
    EXPECT_TRUE(refused.Retorno.startsWith(
        QStringLiteral("N\u00e3o foi poss\u00edvel obter a descri\u00e7\u00e3o do servi\u00e7o")))
        << refused.Retorno.toStdString();
    EXPECT_TRUE(refused.Retorno.contains(
        QStringLiteral(". O servidor proxy recusou o usu\u00e1rio ou a senha do proxy (c\u00f3digo HTTP 407).\r\n")))
        << refused.Retorno.toStdString();
    EXPECT_TRUE(refused.Retorno.contains(QLatin1String("\r\nDetalhe: "))) << refused.Retorno.toStdString();
    EXPECT_FALSE(refused.Retorno.contains(QLatin1String("Unable to load WSDL file"))) << refused.Retorno.toStdString();
    // The proxy let no connection through to the server.
    EXPECT_EQ(refused.OrigemRetorno, TZQOrigemRetorno::Conexao);
    // Still the one request of the first send; the refused one added none.
    EXPECT_EQ(server.Received(QStringLiteral("POST")).size(), 1);
}

// The password may leave only over https, to the configured host, with a certificate that
// verifies. Each case breaks one of these conditions, and the send must stop before the call that
// would carry the credentials.
TEST_F(DirectRoute, NoCredentialLeavesForAnUntrustedOrForeignPeer)
{
    // The last two rows are descriptions that point the call elsewhere: to plain http, or to
    // localhost while the configured host is 127.0.0.1. The second reaches the same machine, yet
    // it is refused because the host is compared as written. The expected texts end before the
    // port, which changes with each server.
    const struct {
        const char *scenario;
        bool distrust;
        QString contains;
    } cases[] = {
        {"ok", true, QStringLiteral("O certificado do servidor n\u00e3o \u00e9 confi\u00e1vel.\r\nDetalhe: ")},
        {"wsdl-http", false, QStringLiteral("(http://127.0.0.1:")},
        {"wsdl-otherhost", false, QStringLiteral("(https://localhost:")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scenario);
        TSoapServer server(QString::fromLatin1(c.scenario));
        ASSERT_TRUE(server.ok());
        if (c.distrust)
            server.DistrustCertificate();
        TZQEnviaDIOPSRequest request = Request(XMLFinanceiro2023, currentFiling());
        const TZQEnviaDIOPSResponse response = Send(request);
        EXPECT_FALSE(response.Enviado);
        EXPECT_TRUE(response.Retorno.contains(c.contains)) << response.Retorno.toStdString();
        if (!c.distrust) {
            EXPECT_TRUE(response.Retorno.contains(QStringLiteral("n\u00e3o \u00e9 https no servidor configurado")));
        }
        // An untrusted peer is a connection refused; an endpoint refused is the program's doing.
        EXPECT_EQ(response.OrigemRetorno, c.distrust ? TZQOrigemRetorno::Conexao : TZQOrigemRetorno::Programa);
        // The call is the one request that would carry the credentials, so its absence is the main
        // proof; the description requests are then checked for an authorization header as well.
        EXPECT_TRUE(server.Received(QStringLiteral("POST")).isEmpty());
        for (const QJsonObject &get : server.Received(QStringLiteral("GET")))
            EXPECT_FALSE(get[QStringLiteral("authorization")].toBool());
    }
}

// Replies that never end, come too late, grow too large or nest too deeply. Each must end in a
// message of the program's own, within its limit, with nothing written to the receipt folder.
TEST_F(DirectRoute, HostileRepliesStopWithinTheLimitsAndWriteNoReceipt)
{
    // Each row makes one limit short and leaves the other long, so that only the intended one can
    // act. For "trickle" the whole send may take 2 s and silence 300 s; for "delay" the whole may
    // take 600 s and silence 1 s, which the message gives as 1000 ms.
    const struct {
        const char *scenario;
        const char *envio;    // Transmissao/TempoLimiteEnvio, seconds
        const char *resposta; // Transmissao/TempoLimiteResposta, seconds
        QString contains;
        int posts; // what reached the server
        TZQOrigemRetorno origem;
    } cases[] = {
        // clang-format off
        // A byte every 0.2 s keeps the silence limit quiet; the overall one ends it.
        {"trickle", "2", "300",
         QStringLiteral("O envio passou do tempo limite de 2 segundos (Transmissao/TempoLimiteEnvio)"), 1,
         TZQOrigemRetorno::Conexao},
        // The limit counts the service description too: the call is never made.
        {"slow-wsdl", "2", "300", QStringLiteral("O envio passou do tempo limite de 2 segundos"), 0,
         TZQOrigemRetorno::Conexao},
        // The reply comes on the connection the description used.
        {"delay", "600", "1", QStringLiteral("Tempo de espera esgotado: o servidor n\u00e3o respondeu em 1000 ms."), 1,
         TZQOrigemRetorno::Conexao},
        {"flood", "600", "300", QStringLiteral("A resposta do servidor passou do limite de 16 MB"), 1,
         TZQOrigemRetorno::Conexao},
        // A whole reply came, which cannot be read.
        {"nest", "600", "300", QStringLiteral("aninhado em mais de 256 n\u00edveis"), 1, TZQOrigemRetorno::Servidor},
        // The header the library stops at is told in Portuguese, not in the library's words.
        {"endless-header", "600", "300",
         QStringLiteral("O arquivo n\u00e3o p\u00f4de ser enviado. O cabe\u00e7alho da resposta do servidor n\u00e3o "
                        "termina: passou do tamanho que a comunica\u00e7\u00e3o aceita e a leitura foi "
                        "interrompida."), 1, TZQOrigemRetorno::Conexao},
        {"huge-headers", "600", "300",
         QStringLiteral("O arquivo n\u00e3o p\u00f4de ser enviado. O cabe\u00e7alho da resposta do servidor passou "
                        "do limite de "), 1, TZQOrigemRetorno::Conexao},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scenario);
        // Both limits are set before the send and last for this pass only, so one row's short
        // limit does not reach the next.
        TEnvSetting envio(ZQTransmissaoSettings::TempoLimiteEnvio, QString::fromLatin1(c.envio));
        TEnvSetting resposta(ZQTransmissaoSettings::TempoLimiteResposta, QString::fromLatin1(c.resposta));
        TSoapServer server(QString::fromLatin1(c.scenario));
        ASSERT_TRUE(server.ok());
        TZQEnviaDIOPSRequest request = Request(XMLFinanceiro2023, currentFiling());
        bool replied = true;
        const TZQEnviaDIOPSResponse response = Send(request, &replied);
        EXPECT_FALSE(replied);
        EXPECT_FALSE(response.Enviado);
        EXPECT_TRUE(response.Retorno.contains(c.contains)) << response.Retorno.toStdString();
        // Words of the runtime and of the libraries; a reply over a limit has to be stopped by the
        // limit and not by memory running out.
        EXPECT_FALSE(response.Retorno.contains(QLatin1String("bad_alloc")));
        EXPECT_FALSE(response.Retorno.contains(QLatin1String("Out of memory")));
        EXPECT_FALSE(response.Retorno.contains(QLatin1String("Too large")));
        EXPECT_EQ(response.OrigemRetorno, c.origem);
        // Tells at which step the send stopped: 0 means that it ended while the description was
        // still being fetched, 1 that the call had gone out.
        EXPECT_EQ(server.Received(QStringLiteral("POST")).size(), c.posts);
        EXPECT_TRUE(response.ArquivoRecibo.isEmpty());
        // Hidden entries count too, so a half-written or temporary file left behind would also
        // fail the test.
        EXPECT_TRUE(QDir(receipts.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

// Uses no fixture, since it only reads settings. A limit that is zero, negative or not a number
// falls back to the default of 600 s instead of ending a send at once or never; blanks around a
// valid number are ignored, so " 42 " gives 42.
TEST(DirectRouteSettings, LimitsComeFromTheSettingsWithTheirDefaults)
{
    EXPECT_EQ(ZQTransmissaoSettings::TempoLimiteEnvioSegundos(), 600);
    EXPECT_EQ(ZQTransmissaoSettings::TempoLimiteRespostaSegundos(), 300);
    for (const char *invalido : {"0", "-5", "x", ""}) {
        TEnvSetting envio(ZQTransmissaoSettings::TempoLimiteEnvio, QString::fromLatin1(invalido));
        EXPECT_EQ(ZQTransmissaoSettings::TempoLimiteEnvioSegundos(), 600) << invalido;
    }
    TEnvSetting envio(ZQTransmissaoSettings::TempoLimiteEnvio, QStringLiteral(" 42 "));
    EXPECT_EQ(ZQTransmissaoSettings::TempoLimiteEnvioSegundos(), 42);
}

// Port 1 of the loopback address stands for a host where nothing listens, so the connection is
// refused without waiting for a time limit.
TEST_F(DirectRoute, UnreachableHostGivesTheErrorAndItsCause)
{
    TEnvSetting host(ZQTransmissaoSettings::WebServiceHost, QStringLiteral("127.0.0.1:1"));
    TZQEnviaDIOPSRequest request = Request(XMLCadastral, registrationFiling());
    bool replied = true;
    const TZQEnviaDIOPSResponse response = Send(request, &replied);
    EXPECT_FALSE(replied);
    EXPECT_FALSE(response.Enviado);
    // A Portuguese sentence first, the library's text as the detail on a line of its own.
    const QStringList linhas = response.Retorno.split(QStringLiteral("\r\n"));
    // The lines are read by index below, so the test must end here when there are fewer than two.
    ASSERT_GE(linhas.size(), 2) << response.Retorno.toStdString();
    EXPECT_EQ(linhas[0],
              QStringLiteral("N\u00e3o foi poss\u00edvel obter a descri\u00e7\u00e3o do servi\u00e7o "
                             "(https://127.0.0.1:1/srvDiopsCadastral?WSDL). "
                             "A conex\u00e3o com o servidor foi recusada ou n\u00e3o p\u00f4de ser feita."));
    EXPECT_TRUE(linhas[1].startsWith(QLatin1String("Detalhe: "))) << linhas[1].toStdString();
    // No server answered: the connection failed.
    EXPECT_EQ(response.OrigemRetorno, TZQOrigemRetorno::Conexao);
    // "Detalhe: " is 9 characters long, so a longer line proves that some text follows the label.
    EXPECT_GT(linhas[1].size(), 9) << "the library's text";
    EXPECT_FALSE(response.Retorno.contains(QLatin1String("Unable to load WSDL file")));
    // The causes come after an empty line and name the server of the fixture's ServidorRecepcao
    // setting, not the address that was tried.
    EXPECT_TRUE(response.Retorno.contains(
        QStringLiteral("\r\n\r\nPoss\u00edveis causas:\r\n 1 - Servidor https://recepcao.exemplo n\u00e3o")));
}

// Filings the program itself turns down: blank, of another type or namespace, not well formed,
// with a DOCTYPE, or with a character the ANSI encoding lacks. The origin is then Programa, since
// neither the server nor the connection had a part in it.
TEST_F(DirectRoute, FilingsThatCannotBeSentFailBeforeAnythingLeaves)
{
    // One server for the whole list, so a single look at its records afterwards shows that no case
    // sent anything, not even a request for the description.
    TSoapServer server(QStringLiteral("ok"));
    ASSERT_TRUE(server.ok());
    // The second row is a correct filing given with the wrong kind, and the third has the right
    // element name in a foreign namespace; both get the same message, because the name and the
    // namespace must match together. In the last row U+4E2D has no ANSI byte, and the filing is
    // refused rather than sent with a substitute.
    const struct {
        TTipoXML kind;
        QString xml;
        QString start;
    } cases[] = {
        // clang-format off
        {XMLCadastral, QStringLiteral("   "),
         QStringLiteral("O node n\u00e3o foi encontrado no arquivo xml\r\n\r\nNode: ")},
        {XMLCadastral, legacyFinancialFiling(), QStringLiteral("O arquivo XML n\u00e3o \u00e9 do tipo esperado")},
        {XMLFinanceiroAte2015, QStringLiteral("<diopsFinanc xmlns=\"http://outro.exemplo/padroes/diops/schemas\"/>"),
         QStringLiteral("O arquivo XML n\u00e3o \u00e9 do tipo esperado")},
        {XMLCadastral,
         QStringLiteral("<diopsCadastral xmlns=\"http://ans.exemplo/padroes/diops/schemas\"><a></diopsCadastral>"),
         QStringLiteral("O arquivo XML n\u00e3o p\u00f4de ser lido")},
        {XMLCadastral,
         QStringLiteral(
             "<!DOCTYPE d [<!ENTITY e \"x\">]><diopsCadastral xmlns=\"http://ans.exemplo/padroes/diops/schemas\"/>"),
         QStringLiteral("O arquivo XML n\u00e3o pode conter declara\u00e7\u00e3o")},
        {XMLMensal, QStringLiteral("<diops>\u4e2d</diops>"), QStringLiteral("O arquivo XML cont\u00e9m caracteres")},
        // clang-format on
    };
    for (const auto &c : cases) {
        TZQEnviaDIOPSRequest request = Request(c.kind, c.xml);
        const TZQEnviaDIOPSResponse response = Send(request);
        EXPECT_FALSE(response.Enviado);
        EXPECT_TRUE(response.Retorno.startsWith(c.start))
            << response.Retorno.toStdString() << " <- " << c.xml.toStdString();
        EXPECT_EQ(response.OrigemRetorno, TZQOrigemRetorno::Programa);
    }
    EXPECT_TRUE(server.Received().isEmpty());
    {
        // The legacy services take the filing writers' namespace; without it nothing leaves.
        TEnvSetting noSchema(TFOLTRAXMLLib::NamespaceDIOPSSetting, QString());
        // The filing is a good one, so the missing setting is the only reason left for the
        // refusal.
        TZQEnviaDIOPSRequest request = Request(XMLCadastral, registrationFiling());
        EXPECT_EQ(Send(request).Retorno, TFOLTRAXMLLib::NamespaceDIOPSAusente());
    }
    EXPECT_TRUE(server.Received().isEmpty());
    // Without the host setting nothing is attempted.
    TEnvSetting host(ZQTransmissaoSettings::WebServiceHost, QString());
    // Also a filing that could be sent, for the same reason: only the host is missing.
    TZQEnviaDIOPSRequest request = Request(XMLMensal, currentFiling());
    EXPECT_TRUE(Send(request).Retorno.startsWith(
        QStringLiteral("O endere\u00e7o do servidor de servi\u00e7os da ANS n\u00e3o est\u00e1 configurado")));
}

TEST_F(DirectRoute, TheWindowWaitsWhileTheWorkerSendsAndKeepsACopyOfTheResponse)
{
    TSoapServer server(QStringLiteral("slow"));
    ASSERT_TRUE(server.ok());
    TZQEnviaDIOPSRequest request = Request(XMLFinanceiro2016, currentFiling(), QStringLiteral("201603"));
    // With no folder in the request the route chooses one itself and writes it back to the
    // request, as the checks below show.
    request.PastaRecibo.clear();
    TEnvSetting data(KVNetSettings::RegulatorSite, QStringLiteral("ans.exemplo"));
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    // On Linux the user's data folder follows this variable, so the chosen folder falls inside the
    // test's temporary one and not in the home of whoever runs the tests.
    qputenv("XDG_DATA_HOME", receipts.path().toUtf8());
    int repaints = 0;
    // The function passed is called again and again while the worker sends, which is what lets a
    // window repaint. The "slow" scenario makes the wait long enough for at least two calls.
    const TZQEnviaDIOPSResponse response = ZQEnviaDiopsAPI::EnviarPelaRotaDireta(request, [&] { ++repaints; });
    // A null value means that the variable did not exist, which differs from one that was set to
    // nothing. It is put back right after the send, before the checks, so that later tests find
    // the environment as it was.
    if (oldHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldHome);
    EXPECT_GE(repaints, 2);
    EXPECT_TRUE(response.Enviado) << response.Retorno.toStdString();
    // The leading blank of the protocol number is kept here too, although the response has passed
    // from the worker to the caller.
    EXPECT_EQ(response.Protocolo, QStringLiteral(" 987654"));
    EXPECT_TRUE(response.PastaRecibo.startsWith(receipts.path()));
    EXPECT_EQ(response.PastaRecibo, request.PastaRecibo);
    EXPECT_TRUE(QFileInfo::exists(response.ArquivoRecibo));
    EXPECT_TRUE(response.ArquivoRecibo.startsWith(response.PastaRecibo));
}

// The worker sends the writer's pieces when the request has them: on the wire the very
// request the text they make gives, its length told, neither chunked nor expecting.
TEST_F(DirectRoute, TheWorkerSendsTheWritersPiecesAsTheRequestOfTheirText)
{
    const struct {
        TTipoXML kind;
        QString xml;
    } cases[] = {
        // The writer's bytes have no typographic characters (0x80-0x9F).
        {XMLFinanceiro2023, QString(currentFiling()).replace(QChar(0x2013), QLatin1Char('-'))},
        {XMLCadastral, registrationFiling()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        diops::test::TempFolder capture;
        const QString file = capture.file(QStringLiteral("post.bin"));
        const QString trimmed = KVString::Trim(c.xml);
        // Declared outside the inner loop because the first pass, with the text, stores the
        // request that the second pass, with the pieces, is compared to. The order false, true is
        // therefore needed.
        QByteArray expected;
        for (const bool inPieces : {false, true}) {
            SCOPED_TRACE(inPieces);
            // The server writes the raw request to the file, since its records hold only values
            // already parsed and could not show a difference in the headers.
            TSoapServer server(QStringLiteral("ok"), {QStringLiteral("--capture"), file});
            ASSERT_TRUE(server.ok());
            TZQEnviaDIOPSRequest request = Request(c.kind, c.xml);
            if (inPieces) {
                const QByteArray bytes = KVAnsi::Encode(c.xml);
                // The text is emptied so that the content can come only from the pieces.
                request.ConteudoXML.clear();
                // Cuts of 1, 0, 7 and the remaining bytes. The financial filing starts with CR, LF
                // and a blank, so its first piece is the CR and the third is LF, blank and
                // "<?xml": the blanks to trim run over several pieces with an empty one between
                // them, and trimming the first piece alone would not be enough.
                request.PedacosXML = {bytes.left(1), QByteArray(), bytes.mid(1, 7), bytes.mid(8)};
            }
            const TZQEnviaDIOPSResponse response = ZQEnviaDiopsAPI::EnviarPelaRotaDireta(request, {});
            EXPECT_TRUE(response.Enviado) << response.Retorno.toStdString();
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray post = f.readAll();
            const qsizetype end = post.indexOf("\r\n\r\n");
            ASSERT_GT(end, 0);
            // The head keeps the line break of its last header, so the search for the length,
            // which has a break on both sides, also works if that header is the last. The body
            // starts after the 4 bytes of the empty line.
            const QByteArray head = post.left(end + 2);
            const QByteArray body = post.mid(end + 4);
            const QByteArray length = "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
            EXPECT_TRUE(head.contains(length)) << head.toStdString();
            EXPECT_FALSE(head.contains("Transfer-Encoding")) << head.toStdString();
            EXPECT_FALSE(head.contains("Expect")) << head.toStdString();
            if (!inPieces) {
                expected = post;
                // Only this kind has the enviar envelope. Its body is built here piece by piece
                // and compared whole, so a change of order, spacing or encoding in the envelope
                // shows up.
                if (c.kind == XMLFinanceiro2023) {
                    const QString service = ZQWSDIOPS::FinancialServiceNamespace();
                    EXPECT_EQ(body,
                              ZQWSDIOPS::Envelope(QStringLiteral("<ns:enviar xmlns:ns=\"") + service +
                                                  QStringLiteral("\"><diops>") +
                                                  QString::fromLatin1(KVAnsi::Encode(trimmed).toBase64()) +
                                                  QStringLiteral("</diops><hash>") + ZQWSDIOPS::HashDiops(trimmed) +
                                                  QStringLiteral("</hash><usuario>") + User +
                                                  QStringLiteral("</usuario></ns:enviar>")));
                }
                continue;
            }
            // The same request line, headers and body as for the text (the host's port aside).
            const auto semHost = [](QByteArray b) {
                // Removes from the break before "Host: " up to the break that ends that line. The
                // second search starts at h + 2 to step over the first break; from h it would find
                // that same one and remove nothing. Each pass has its own server, so the port in
                // this line differs.
                const qsizetype h = b.indexOf("\r\nHost: ");
                return b.remove(h, b.indexOf("\r\n", h + 2) - h);
            };
            EXPECT_EQ(semHost(post), semHost(expected));
        }
    }
}

// A request the server dropped on the connection kept from the description goes
// again on a new one, read again from its first byte.
TEST_F(DirectRoute, ARequestSentAgainOnANewConnectionGoesWhole)
{
    TSoapServer server(QStringLiteral("drop-first-post"));
    ASSERT_TRUE(server.ok());
    TZQEnviaDIOPSRequest request = Request(XMLFinanceiro2023, QString());
    // 7 + 200000 + 8 = 200015 bytes, cut into pieces of 70000 and 130015. The retry has to go back
    // to the first piece; going on from where the first attempt stopped would send a body that is
    // cut short.
    const QByteArray bytes = QByteArray("<diops>") + QByteArray(200000, 'x') + QByteArray("</diops>");
    request.PedacosXML = {bytes.left(70000), bytes.mid(70000)};
    const TZQEnviaDIOPSResponse response = ZQEnviaDiopsAPI::EnviarPelaRotaDireta(request, {});
    EXPECT_TRUE(response.Enviado) << response.Retorno.toStdString();
    const QList<QJsonObject> dropped = server.Received(QStringLiteral("DROPPED"));
    const QList<QJsonObject> posts = server.Received(QStringLiteral("POST"));
    // Proves that the first attempt really was dropped; otherwise the test would pass without any
    // retry.
    ASSERT_EQ(dropped.size(), 1);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(posts[0][QStringLiteral("problems")].toArray().isEmpty());
    // The whole content is compared, since a success reply alone would not show a missing or
    // repeated part.
    EXPECT_EQ(posts[0][QStringLiteral("diops_b64")].toString().toLatin1(), bytes.toBase64());
}

// The worker is started without being given a request. An exception leaving a thread's run would
// end the program, so the failure has to come back in the response.
TEST_F(DirectRoute, TheWorkerReportsAMissingRequestInsteadOfRaising)
{
    TZQEnviaDiopsAPIThread worker(QStringLiteral("2023"), false);
    // Creating the worker does not start it, which leaves the caller time to hand it a request
    // before start().
    EXPECT_FALSE(worker.isRunning());
    worker.start();
    // The response belongs to the worker's thread until it ends, so it is read only after the
    // wait; if 10 s are not enough the test ends here.
    ASSERT_TRUE(worker.wait(10000));
    EXPECT_FALSE(worker.EnviarXML.ZQEnviaDIOPSResponse.Enviado);
    EXPECT_FALSE(worker.EnviarXML.ZQEnviaDIOPSResponse.Retorno.isEmpty());
}

} // namespace

namespace {

TEST_F(DirectRoute, FromFileSendsTheTextTheFileHolds)
{
    TSoapServer server(QStringLiteral("ok"));
    ASSERT_TRUE(server.ok());
    // The same text stored in two encodings, the second marked by a byte order mark. Both must
    // give the same bytes on the wire: the file is decoded first, and the text is then trimmed and
    // encoded again as ANSI.
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"ansi.xml", KVAnsi::Encode(currentFiling())},
        {"utf8.xml", QByteArray("\xEF\xBB\xBF") + currentFiling().toUtf8()},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString path = receipts.file(QString::fromLatin1(f.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        // Closed before the send, so that the bytes are on disk when the sender opens the file by
        // its path.
        out.close();
        TZQEnviaDIOPSRequest request = Request(XMLMensal, QString());
        TZQEnviaDiopsAPI api(QStringLiteral("2024"));
        api.ZQEnviaDIOPSRequest = &request;
        EXPECT_TRUE(api.EnviarFromFile(path, User, Password)) << api.ZQEnviaDIOPSResponse.Retorno.toStdString();
        // The server is shared by both files, so the latest request is the one that belongs to
        // this pass.
        EXPECT_EQ(server.Received(QStringLiteral("POST")).last()[QStringLiteral("diops_b64")].toString().toLatin1(),
                  KVAnsi::Encode(KVString::Trim(currentFiling())).toBase64());
    }
    TZQEnviaDIOPSRequest request = Request(XMLMensal, QString());
    TZQEnviaDiopsAPI api(QStringLiteral("2024"));
    api.ZQEnviaDIOPSRequest = &request;
    // A file that does not exist gives false and a message instead of an exception.
    EXPECT_FALSE(api.EnviarFromFile(receipts.file(QStringLiteral("falta.xml")), User, Password));
    EXPECT_TRUE(
        api.ZQEnviaDIOPSResponse.Retorno.startsWith(QStringLiteral("N\u00e3o foi poss\u00edvel ler o arquivo")));
    // One request for each of the two files above; the missing file added none.
    EXPECT_EQ(server.Received(QStringLiteral("POST")).size(), 2);
}

} // namespace

} // namespace zq_envia_diops_api_test
