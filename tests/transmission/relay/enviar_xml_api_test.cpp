// The relay against the loopback JSON server of the network tests, over TLS with a
// certificate made at start-up that only this client is told to trust.
#include "transmission/relay/enviar_xml_api.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_servers.h"
#include "transmission/receipt/zq_envia_diops_lib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace enviar_xml_api_test {

namespace {

using diops::test::TPythonServer;

// The same pair is given to the server at its start and to the client, so a login fails only where
// a test changes the client's copy.
const QString User = QStringLiteral("api-usuario");
const QString Password = QStringLiteral("api-s3nha");

// Gives each test its own TLS server, certificate, folder and client, because the framework builds
// a new fixture object for every test. Changes a test makes to the client therefore do not reach
// the next one.
class Relay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_cert = m_tmp.filePath(QStringLiteral("cert.pem"));
        m_server = std::make_unique<TPythonServer>(QStringLiteral("net_http_server.py"),
                                                   QStringList{QStringLiteral("--tls"),
                                                               QStringLiteral("--cert-out"),
                                                               m_cert,
                                                               QStringLiteral("--user"),
                                                               User,
                                                               QStringLiteral("--password"),
                                                               Password});
        // The port is taken from the running server, so nothing below makes sense unless it has
        // started.
        ASSERT_TRUE(m_server->ok()) << m_server->errors().toStdString();
        m_client.Protocol = enHTTPS;
        m_client.Server = QStringLiteral("127.0.0.1");
        m_client.Port = m_server->port();
        // The certificate was made by this server run and no system store knows it; without this
        // line the TLS check would reject the connection.
        m_client.CAFile = m_cert;
        m_client.BasicAuthentication().Username = User;
        m_client.BasicAuthentication().Password = Password;
    }

    // The folder is only named here, not created, so a stored receipt shows that the relay makes
    // it.
    QString pasta() const { return m_tmp.filePath(QStringLiteral("recibos")); }

    // Members are destroyed in reverse order, so the server goes before the folder that holds its
    // certificate. Keep this one declared first.
    QTemporaryDir m_tmp;
    QString m_cert;
    std::unique_ptr<TPythonServer> m_server;
    TKVAPIServerClient m_client;
};

TEST_F(Relay, SendsTheParametersInOrderAsBytesAndStoresTheReceipt)
{
    TEnviarXMLAPI relay(m_client);
    relay.TipoXML = XMLFinanceiro2017;
    relay.PastaRecibo = pasta();
    // The en dash exists in Windows-1252 but not in Latin-1, so it tells the two encodings apart.
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?><diops>Saúde São João – ação</diops>");
    const QString result = relay.EnviarFromContent(xml,
                                                   QStringLiteral("11222333"),
                                                   QStringLiteral("Sênha"),
                                                   QStringLiteral("Operadora Ação"),
                                                   QStringLiteral("123456"));
    EXPECT_FALSE(relay.HTTPResponse().HasError());
    // The body is emptied after the send, so the password and the filing do not stay behind in a
    // client that outlives the relay.
    EXPECT_TRUE(m_client.Request().Content.isEmpty());
    // The returned text is the raw reply, still with backslashes before its quotes; TextoRecibo is
    // the version without them.
    EXPECT_TRUE(result.contains(QLatin1String("class=\\\"recibo\\\""))) << result.toStdString();
    EXPECT_EQ(relay.protocolo(), QStringLiteral("12345"));
    EXPECT_EQ(relay.NomeArquivo(), QDir(pasta()).filePath(QStringLiteral("Recibo/RECIBO_ANS_FINANCEIRO_12345.HTML")));
    // Backslashes are gone from what is stored and parsed.
    EXPECT_FALSE(relay.TextoRecibo().contains(QLatin1Char('\\')));
    // The test server writes into its page the method and the keys in the order it got them, which
    // makes the request visible from the receipt.
    EXPECT_TRUE(relay.TextoRecibo().contains(
        QStringLiteral("method=enviarfinanceiro;keys=user,password,razaosocial,registroans,xml;")))
        << relay.TextoRecibo().toStdString();
    // The echoed xml must equal the text sent, accents and dash included, after its trip as a list
    // of bytes.
    EXPECT_TRUE(relay.TextoRecibo().contains(QStringLiteral(";xml=") + xml + QStringLiteral("-->")));
    QFile file(relay.NomeArquivo());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), KVAnsi::Encode(relay.TextoRecibo()));
}

TEST_F(Relay, AReceiptWithoutTheLabelHasNoProtocolAndKeepsEarlierReceipts)
{
    TEnviarXMLAPI relay(m_client);
    relay.TipoXML = XMLCadastral;
    relay.PastaRecibo = pasta();
    relay.EnviarFromContent(QStringLiteral("<a/>"),
                            QStringLiteral("u"),
                            QStringLiteral("s"),
                            QStringLiteral("R"),
                            QStringLiteral("000000"));
    EXPECT_TRUE(relay.protocolo().isEmpty());
    const QString name = QFileInfo(relay.NomeArquivo()).fileName();
    EXPECT_TRUE(name.startsWith(QLatin1String("RECIBO_ANS_CADASTRAL_"))) << name.toStdString();
    // A bare ending would give all receipts without a number the same name, and each would replace
    // the one before.
    EXPECT_NE(name, QStringLiteral("RECIBO_ANS_CADASTRAL_.HTML"));
    EXPECT_TRUE(QFileInfo::exists(relay.NomeArquivo()));
    EXPECT_TRUE(relay.TextoRecibo().contains(QLatin1String("method=enviarcadastral;")));
}

TEST_F(Relay, LaterKindsSendAnEmptyMethod)
{
    // The kind has no method name, yet the request is sent and its receipt kept; the relay does
    // not refuse it.
    TEnviarXMLAPI relay(m_client);
    relay.TipoXML = XMLMensal;
    relay.PastaRecibo = pasta();
    relay.EnviarFromContent(QStringLiteral("<a/>"),
                            QStringLiteral("u"),
                            QStringLiteral("s"),
                            QStringLiteral("R"),
                            QStringLiteral("123456"));
    EXPECT_TRUE(relay.TextoRecibo().contains(QLatin1String("method=;"))) << relay.TextoRecibo().toStdString();
}

TEST_F(Relay, FailuresRaiseWithTheirProbableCauses)
{
    TEnviarXMLAPI relay(m_client);
    relay.PastaRecibo = pasta();
    // Returns the message of the exception, or an empty string when none is raised, so an
    // unexpected success fails the comparisons below.
    const auto failure = [&relay] {
        try {
            relay.EnviarFromContent(QStringLiteral("<a/>"),
                                    QStringLiteral("u"),
                                    QStringLiteral("s"),
                                    QStringLiteral("R"),
                                    QStringLiteral("123456"));
        } catch (const EKVError &e) {
            return e.message();
        }
        return QString();
    };
    // No kind has been set on the relay yet, and that alone must stop the send.
    EXPECT_EQ(failure(),
              QStringLiteral("O tipo do xml não foi definido. \r\n\r\nTipos Permitidos: XMLFinanceiro, "
                             "XMLFinanceiro2016, XMLCadastral"));
    relay.TipoXML = XMLFinanceiro2016;
    // The relay works on the fixture's client itself, so changes made here apply to its next call
    // without building it again.
    m_client.BasicAuthentication().Password = QStringLiteral("errada");
    const QString credentials = failure();
    EXPECT_TRUE(credentials.startsWith(QStringLiteral("Credenciais de Autenticação inválidas.")))
        << credentials.toStdString();
    // The expected text is built with the same function, so this checks that the relay passes its
    // message through it, whatever cause that adds.
    EXPECT_EQ(credentials,
              TZQEnviaDiopsLib::ObterCausaErroANS(QStringLiteral(
                  "Credenciais de Autenticação inválidas.\r\n\r\nVerifique seu usuário e senha e tente novamente !")));
    // Never in clear: a client set to http sends nothing.
    m_client.Protocol = enHTTP;
    // The right password is put back so that the protocol is the one thing left to cause the
    // failure.
    m_client.BasicAuthentication().Password = Password;
    EXPECT_TRUE(failure().contains(QLatin1String("(https)")));
    // After three failures there is still no Recibo folder: it is made only once there is a
    // receipt to store.
    EXPECT_FALSE(QDir(pasta()).exists(QStringLiteral("Recibo")));
}

TEST(RelayText, ProtocolAndByteList)
{
    const struct {
        QString html, protocolo;
    } cases[] = {
        {QStringLiteral("<p>Número do Recibo:  12345 <br/></p>"), QStringLiteral("12345")},
        {QStringLiteral("<p>Número do Recibo:  Nº 678</p>"), QStringLiteral("678")},
        {QStringLiteral("Recibo 999 sem rótulo"), QString()},
        {QStringLiteral("4321 no início"), QStringLiteral("4321")},
        {QString(), QString()},
    };
    // The number is looked for after the label, and "Nº" before it is skipped. Without the label,
    // "Recibo 999" gives nothing, but a number at the very start of the text is accepted.
    for (const auto &c : cases)
        EXPECT_EQ(TEnviarXMLAPI::GetProtocoloFromHTML(c.html), c.protocolo) << c.html.toStdString();

    // The space after the last number belongs to the format; ByteArrayStrToXML is tested with
    // lists that end the same way.
    EXPECT_EQ(TEnviarXMLAPI::TextoEmBytes(QStringLiteral("<?xml")), QStringLiteral("60 63 120 109 108 "));
    // The dash and the euro sign are bytes 150 and 128 in Windows-1252, so the round trip fails if
    // either side uses Latin-1.
    const QString texto = QStringLiteral("<x>Ação – €</x>");
    EXPECT_EQ(TZQEnviaDiopsLib::ByteArrayStrToXML(TEnviarXMLAPI::TextoEmBytes(texto)), texto);

    // Several kinds share a method: 2016 and 2019 both use enviarfinanceiro, while the kind up to
    // 2015 has one of its own. The listed kinds from 2021 on and the monthly one give empty text.
    const struct {
        TTipoXML tipo;
        const char *metodo;
    } metodos[] = {{XMLCadastral, "enviarcadastral"},
                   {XMLFinanceiroAte2015, "enviarfinanceiroate2016"},
                   {XMLFinanceiro2016, "enviarfinanceiro"},
                   {XMLFinanceiro2019, "enviarfinanceiro"},
                   {XMLFinanceiro2021, ""},
                   {XMLFinanceiro2023, ""},
                   {XMLMensal, ""}};
    for (const auto &m : metodos)
        EXPECT_EQ(TEnviarXMLAPI::Metodo(m.tipo), QString::fromLatin1(m.metodo)) << int(m.tipo);
}

} // namespace

} // namespace enviar_xml_api_test
