/*
 * Checks the API client mostly against a Python HTTP server that runs for the length of a test. A
 * test starts the server, points a client at its port, fills in the request, calls Execute and
 * reads the outcome from the response or from the EKVError raised. The echo route sends back what
 * arrived, so the tests can inspect the wire form of path, headers and body. Other tests need no
 * server: they check defaults, JSON building, HTML stripping and calls refused for their address
 * or credentials. Most failures raise, but a firewall page is only recorded in the response.
 */
#include "framework/net/kv_api_server_client.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_api_server_search.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace net_api_server_client_test {

using diops::test::TPythonServer;

namespace {
// Given both to the server's command line and to the client, so a test that expects acceptance
// needs the two sides to agree.
const QString kUser = QStringLiteral("usuario-teste");
const QString kPassword = QStringLiteral("Senha de Teste 17");

// Without credentials the script gets no arguments at all. Callers check ok() before they use
// port().
TPythonServer startServer(bool withCredentials = true)
{
    QStringList args;
    if (withCredentials)
        args << QStringLiteral("--user") << kUser << QStringLiteral("--password") << kPassword;
    return TPythonServer(QStringLiteral("net_http_server.py"), args);
}

// Sets connection fields and leaves route, method, parameters and proxy alone, so it can be
// applied again to a client already in use. With withCredentials false, a user name set earlier
// stays as it was.
void configure(TKVAPIServerClient &client, int port, bool withCredentials = true)
{
    client.Protocol = enHTTP;
    client.Server = QStringLiteral("127.0.0.1");
    client.Port = port;
    client.Request().ProductKey = QStringLiteral("diops");
    client.Request().ProductVersion = QStringLiteral("4.7.6.1");
    // One second in place of the default 30, which keeps the slow-route case short.
    client.Request().ReadTimeout = 1000;
    if (withCredentials) {
        client.BasicAuthentication().Username = kUser;
        client.BasicAuthentication().Password = kPassword;
    }
}

// Unpacks the "result" object of the last reply. Text that is not JSON, or has no such object,
// gives an empty object and no error.
QJsonObject echoResult(const TKVAPIServerClient &client)
{
    return QJsonDocument::fromJson(client.Response().Result().toUtf8())
        .object()
        .value(QStringLiteral("result"))
        .toObject();
}

// Runs a call that must fail and returns the message of its EKVError. A call that succeeds marks
// the test as failed and returns an empty string, so the caller's comparison still runs.
QString callError(TKVAPIServerClient &client, const QString &route)
{
    client.Request().ResourceName = route;
    client.Request().Method = QStringLiteral("x");
    client.Request().Params.insert(QStringLiteral("a"), 1);
    try {
        client.Execute();
    } catch (const EKVError &e) {
        // The parameter inserted above must be gone even though Execute raised; otherwise it would
        // travel with the next call on the same client.
        EXPECT_TRUE(client.Request().Params.isEmpty());
        return e.message();
    }
    ADD_FAILURE() << "no error for " << route.toStdString();
    return QString();
}
} // namespace

TEST(APIServerClient, CreateDefaultsToVerifiedHttps)
{
    TKVAPIServerClient client;
    EXPECT_EQ(client.Protocol, enHTTPS);
    EXPECT_EQ(client.Port, 443);
    EXPECT_EQ(client.Request().TimeOut, 5000);
    EXPECT_EQ(client.Request().ReadTimeout, 30000);
    EXPECT_FALSE(client.Response().HasError());
    EXPECT_FALSE(client.Proxy().EnableProxy);
    EXPECT_TRUE(client.BasicAuthentication().Username.isEmpty());
}

TEST(APIServerClient, EnvelopeEncodesParamsAsTheServerExpects)
{
    // An empty parameter list is sent as null, not as an empty object.
    EXPECT_EQ(TKVAPIServerClient::BuildContent(QStringLiteral("GetCEP"), {}),
              QStringLiteral("{\"method\":\"GetCEP\",\"params\":null}"));
    // Pairs a parameter value with its expected JSON. Text holding an array or object is embedded
    // as JSON with its spaces dropped, and lowercase true and null go unquoted. Everything else
    // here becomes a quoted string, including the integer 123456 and the capitalised True.
    // Non-ASCII and control characters are escaped, and so is the slash.
    struct Case {
        QVariant value;
        QString wire;
    } cases[] = {
        {QStringLiteral("123456"), QStringLiteral("\"123456\"")},
        {123456, QStringLiteral("\"123456\"")},
        {QStringLiteral("[1,2]"), QStringLiteral("[1,2]")},
        {QStringLiteral("{\"a\": \"b\"}"), QStringLiteral("{\"a\":\"b\"}")},
        {QStringLiteral("true"), QStringLiteral("true")},
        {QStringLiteral("True"), QStringLiteral("\"True\"")},
        {QStringLiteral("null"), QStringLiteral("null")},
        {QStringLiteral("\"x\""), QStringLiteral("\"\\\"x\\\"\"")},
        {QString(), QStringLiteral("\"\"")},
        {QStringLiteral("São/\t\x01"), QStringLiteral("\"S\\u00E3o\\/\\t\\u0001\"")},
    };
    // The parameter name is lowercased on the way out: OperadoraID becomes operadoraid, while the
    // method name m stays as given.
    for (const Case &c : cases)
        EXPECT_EQ(TKVAPIServerClient::BuildContent(QStringLiteral("m"), {{QStringLiteral("OperadoraID"), c.value}}),
                  QStringLiteral("{\"method\":\"m\",\"params\":{\"operadoraid\":") + c.wire + QStringLiteral("}}"))
            << c.value.toString().toStdString();
}

TEST(APIServerClient, SearchToJsonKeepsMemberOrder)
{
    // Only Fields is set, so the rest of the expected text pins the defaults, such as start 0 and
    // count 200. The comparison is on the whole string because a parsed object would not show the
    // member order.
    TApiSearch search;
    search.Fields = QStringLiteral("versao");
    EXPECT_EQ(search.ToJSON(),
              QStringLiteral("{\"fields\":\"versao\",\"filter\":\"\",\"groupby\":\"\",\"orderby\":\"\","
                             "\"start\":0,\"count\":200,\"responseasarray\":false}"));
}

TEST(APIServerClient, PostsEnvelopeWithCredentialsAndHeaders)
{
    TPythonServer server = startServer();
    ASSERT_TRUE(server.ok()) << server.errors().toStdString();
    TKVAPIServerClient client;
    configure(client, server.port());
    // Mixed case on purpose: the URI and the path seen by the server must both come out in
    // lowercase, under /apis/.
    client.Request().ResourceName = QStringLiteral("Test/Echo");
    client.Request().Method = QStringLiteral("GetThing");
    client.Request().Params.insert(QStringLiteral("OperadoraID"), QStringLiteral("123456"));
    // This text is a JSON array, so the server must receive a list of the number 1 and the string
    // dois, not a quoted string.
    client.Request().Params.insert(QStringLiteral("Lista"), QStringLiteral("[1, \"dois\"]"));
    client.Request().Params.insert(QStringLiteral("Nome"), QStringLiteral("Conceição"));
    client.Execute();

    EXPECT_FALSE(client.Response().HasError());
    EXPECT_TRUE(client.Request().Params.isEmpty());
    EXPECT_EQ(client.Request().URI, QStringLiteral("http://127.0.0.1:%1/apis/test/echo").arg(server.port()));
    const QJsonObject echo = echoResult(client);
    EXPECT_EQ(echo.value(QStringLiteral("path")).toString(), QStringLiteral("/apis/test/echo"));
    const QJsonObject body = echo.value(QStringLiteral("body")).toObject();
    EXPECT_EQ(body.value(QStringLiteral("method")).toString(), QStringLiteral("GetThing"));
    const QJsonObject params = body.value(QStringLiteral("params")).toObject();
    EXPECT_EQ(params.value(QStringLiteral("operadoraid")).toString(), QStringLiteral("123456"));
    EXPECT_EQ(params.value(QStringLiteral("lista")).toArray(), (QJsonArray{1, QStringLiteral("dois")}));
    EXPECT_EQ(params.value(QStringLiteral("nome")).toString(), QStringLiteral("Conceição"));
    const QString raw = echo.value(QStringLiteral("raw")).toString();
    EXPECT_TRUE(raw.startsWith(QLatin1String("{\"method\":")));
    EXPECT_TRUE(raw.contains(QLatin1String("Concei\\u00E7\\u00E3o")));
    const QJsonObject headers = echo.value(QStringLiteral("headers")).toObject();
    EXPECT_EQ(headers.value(QStringLiteral("content-type")).toString(),
              QStringLiteral("application/json; charset=utf-8"));
    // Built from ProductKey and ProductVersion, joined by a semicolon.
    EXPECT_EQ(headers.value(QStringLiteral("x-kelvora-application")).toString(), QStringLiteral("diops;4.7.6.1"));
    EXPECT_EQ(client.Response().RequestID(), QStringLiteral("req-42"));
    EXPECT_EQ(client.Response().Header().value(QStringLiteral("X-Extra")), QStringLiteral("sim"));
    EXPECT_TRUE(client.Request().Header.contains(QStringLiteral("Content-Type")));
}

TEST(APIServerClient, BlankUserSendsNoCredentials)
{
    TPythonServer server = startServer(false);
    ASSERT_TRUE(server.ok());
    TKVAPIServerClient client;
    configure(client, server.port(), false);
    // Three spaces count as no user name, so no Authorization header may be sent.
    client.BasicAuthentication().Username = QStringLiteral("   ");
    client.Request().ResourceName = QStringLiteral("test/echo");
    client.Execute();
    const QJsonObject echo = echoResult(client);
    EXPECT_FALSE(echo.value(QStringLiteral("headers")).toObject().contains(QStringLiteral("authorization")));
    // isNull is false for a missing key, so this also proves that params was sent, with null as
    // its value.
    EXPECT_TRUE(echo.value(QStringLiteral("body")).toObject().value(QStringLiteral("params")).isNull());
}

// One client goes through all the failures in turn, which also shows that a raised error does not
// spoil the following call.
TEST(APIServerClient, FailuresRaiseTheirMessages)
{
    TPythonServer server = startServer();
    ASSERT_TRUE(server.ok());
    TKVAPIServerClient client;
    configure(client, server.port());
    // The message is the status, a line break and the server's own text.
    EXPECT_EQ(callError(client, QStringLiteral("test/error")), QStringLiteral("Erro: 500\nfalha interna"));
    EXPECT_EQ(callError(client, QStringLiteral("test/forbidden")),
              QStringLiteral("Várias tentativas de acesso com Credenciais de Autenticação inválidas.\r\n\r\n"
                             "Verifique seu usuário e senha, AGUARDE 2 minutos, e tente novamente."));
    // The reply is expected to outlast the one-second read limit; the wording is left open and
    // only has to be present.
    EXPECT_FALSE(callError(client, QStringLiteral("test/slow")).isEmpty());
    // A failure that raises leaves HasError false. The flag is for failures that come back without
    // an exception.
    EXPECT_FALSE(client.Response().HasError());

    // A wrong password gets its own sentence, distinct from the one above that asks the user to
    // wait two minutes.
    client.BasicAuthentication().Password = QStringLiteral("errada");
    EXPECT_EQ(callError(client, QStringLiteral("test/echo")),
              QStringLiteral(
                  "Credenciais de Autenticação inválidas.\r\n\r\nVerifique seu usuário e senha e tente novamente !"));
}

TEST(APIServerClient, UnreachableServerRaisesTransportMessage)
{
    // Only the port number outlives the inner block. The server object is destroyed before the
    // call, so the client is aimed at a port that was just given up.
    int port = 0;
    {
        TPythonServer server = startServer(false);
        ASSERT_TRUE(server.ok());
        port = server.port();
    }
    TKVAPIServerClient client;
    configure(client, port, false);
    EXPECT_FALSE(callError(client, QStringLiteral("test/echo")).isEmpty());
}

// An HTML page that is not a firewall page counts as success, and its text is handed over
// unparsed.
TEST(APIServerClient, NonJsonReplyIsSuccessWithoutCacheHeader)
{
    TPythonServer server = startServer();
    ASSERT_TRUE(server.ok());
    TKVAPIServerClient client;
    configure(client, server.port());
    client.Request().ResourceName = QStringLiteral("test/html");
    client.Execute();
    EXPECT_FALSE(client.Response().HasError());
    EXPECT_TRUE(client.Response().Result().startsWith(QLatin1String("<!DOCTYPE html>")));
}

// A firewall page is the case where Execute returns normally with HasError set, so callers have to
// test the flag as well as catch EKVError.
TEST(APIServerClient, FirewallPageSetsHasErrorWithoutRaising)
{
    TPythonServer server = startServer();
    ASSERT_TRUE(server.ok());
    TKVAPIServerClient client;
    configure(client, server.port());
    client.Request().ResourceName = QStringLiteral("test/firewall");
    client.Request().Params.insert(QStringLiteral("a"), 1);
    client.Execute();
    EXPECT_TRUE(client.Response().HasError());
    EXPECT_TRUE(client.Request().Params.isEmpty());
    EXPECT_EQ(client.Response().ResponseError().StatusErro(), 403);
    EXPECT_EQ(client.Response().ResponseError().Code, QStringLiteral("Firewall"));
    EXPECT_EQ(client.Response().ResponseError().Message, QStringLiteral("Acesso bloqueado\n\nTente mais tarde"));

    // A copy, so changing its message leaves the client's response untouched.
    TKVAPIServerResponseError error = client.Response().ResponseError();
    // The C++ literal holds a backslash, R, a backslash and n as plain characters. The message box
    // must turn the four into one line break, even with the capital R.
    error.Message = QStringLiteral("linha 1\\R\\nlinha 2");
    // Install hands back the interface that was active, which is kept so it can be put back below.
    auto previous = KVUserInterface::Install(std::make_unique<TKVScriptedUserInterface>());
    EXPECT_EQ(TKVHttpClientUI::MessageBox(error), KVMsg::IdOK);
    // The cast holds only while the scripted interface installed above is current, so the
    // reference is not used after the previous one returns.
    auto &scripted = static_cast<TKVScriptedUserInterface &>(KVUserInterface::Current());
    EXPECT_EQ(scripted.LastText(), QStringLiteral("Status: 403 - Firewall\nDetalhe: \nlinha 1\nlinha 2"));
    EXPECT_EQ(scripted.History().back().caption, QStringLiteral("Erro ao acessar o servidor"));
    KVUserInterface::Install(std::move(previous));
    EXPECT_EQ(TKVHttpClientUI::GetMsgTituloErroComunicacao(), QStringLiteral("Erro ao tentar acessar a API"));
}

TEST(APIServerClient, WithoutItsAddressTheCallSaysWhereTheAddressIsSet)
{
    TKVApplication *app = TKVApplication::GetInstance();
    // The application object is shared by the whole process, so the old value is saved first; an
    // absent variable is later set to empty text.
    const bool tinha = app->HasVar(KVAppVars::NomeArquivoIni);
    const QVariant antes = tinha ? app->GetVar(KVAppVars::NomeArquivoIni) : QVariant(QString());
    app->SetVar(KVAppVars::NomeArquivoIni, QStringLiteral("/home/contador/foltra.ini"));
    TKVAPIServerClient client;
    // Blanks alone count as no address.
    client.Server = QStringLiteral("  ");
    client.Request().Method = QStringLiteral("CEP");
    const QString message = diops::test::ErrorMessage([&] { client.Execute(); });
    // Restored before the checks, so a failed expectation cannot leave the made-up path behind.
    app->SetVar(KVAppVars::NomeArquivoIni, antes);
    EXPECT_EQ(message,
              QStringLiteral("O endereço do servidor da API não está configurado.\r\n\r\nEle é informado no arquivo ") +
                  app->ConfigFile() +
                  QStringLiteral(", na seção [APIServer], chave Address; a chave APIHOST da seção [OPTIONS] do "
                                 "arquivo /home/contador/foltra.ini, quando existe, vale no lugar dela."));
    EXPECT_FALSE(app->ConfigFile().isEmpty());
}

// Tags go and a run of blanks shrinks to one, but blanks on either side of a tag stay separate: "a
// <b> b" keeps two. The text inside title is dropped, and so is whatever precedes a stray closing
// bracket.
TEST(APIServerClient, HtmlToTextFollowsTagAndBlankRules)
{
    EXPECT_EQ(TKVAPIServerClient::HtmlToText(QStringLiteral("<p>a</p>  <b>b</b>")), QStringLiteral("a b"));
    EXPECT_EQ(TKVAPIServerClient::HtmlToText(QStringLiteral("<i>a <b> b")), QStringLiteral("a  b"));
    EXPECT_EQ(TKVAPIServerClient::HtmlToText(QStringLiteral("<title>T</title>x    y")), QStringLiteral("x y"));
    EXPECT_EQ(TKVAPIServerClient::HtmlToText(QStringLiteral("texto> visivel")), QStringLiteral("visivel"));
}

TEST(APIServerClient, RefusesSelfSignedCertificate)
{
    TPythonServer server(QStringLiteral("net_http_server.py"), {QStringLiteral("--tls")});
    ASSERT_TRUE(server.ok()) << server.errors().toStdString();
    TKVAPIServerClient client;
    configure(client, server.port());
    // Must come after configure, which sets plain HTTP.
    client.Protocol = enHTTPS;
    const QString message = callError(client, QStringLiteral("test/echo"));
    // Matches a word of the English library text, so any letter case is accepted.
    EXPECT_TRUE(message.contains(QLatin1String("certificate"), Qt::CaseInsensitive)) << message.toStdString();
    EXPECT_TRUE(client.Request().URI.startsWith(QStringLiteral("https://127.0.0.1:%1/").arg(server.port())));
}

// No server is needed: the call is refused for sending a user name over plain HTTP to a host other
// than loopback. The user name alone is enough, as no password is set.
TEST(APIServerClient, RefusesCredentialsOverPlainHttpToOtherHosts)
{
    TKVAPIServerClient client;
    client.Protocol = enHTTP;
    client.Server = QStringLiteral("Servidor.Exemplo.Invalid");
    client.Port = 8080;
    client.BasicAuthentication().Username = kUser;
    const QString message = callError(client, QStringLiteral("Core/Endereco"));
    EXPECT_TRUE(message.contains(QLatin1String("https"))) << message.toStdString();
    // The URI is filled in even though the call is refused, with host and path in lowercase and
    // the port kept.
    EXPECT_EQ(client.Request().URI, QStringLiteral("http://servidor.exemplo.invalid:8080/apis/core/endereco"));
}

TEST(APIServerClient, CredentialsForALoopbackServerNeverGoInClearThroughAProxy)
{
    // The proxy would see the Authorization header of a plain-http request.
    TPythonServer proxy = startServer();
    ASSERT_TRUE(proxy.ok());
    TKVAPIServerClient client;
    // Port 9 is not the test server's port; the only live address in this part is the proxy's.
    configure(client, 9);
    client.Proxy().EnableProxy = true;
    client.Proxy().Host = QStringLiteral("127.0.0.1");
    client.Proxy().Port = proxy.port();
    const QString message = callError(client, QStringLiteral("test/echo"));
    EXPECT_TRUE(message.contains(QLatin1String("https"))) << message.toStdString();
    // An empty result shows that no reply came back through the proxy.
    EXPECT_TRUE(client.Response().Result().isEmpty());

    // A proxy switched on without a host is no proxy: the loopback server is reached.
    TPythonServer server = startServer();
    ASSERT_TRUE(server.ok());
    // Changes only the target and leaves EnableProxy on and the proxy port pointing at the first
    // server, so the blank host below is what switches the proxy off.
    configure(client, server.port());
    client.Proxy().Host = QStringLiteral("  ");
    client.Request().ResourceName = QStringLiteral("test/echo");
    client.Execute();
    EXPECT_FALSE(echoResult(client).value(QStringLiteral("via_proxy")).toBool());
}

TEST(APIServerClient, GoesThroughEnabledProxyWithItsCredentials)
{
    // These credentials belong to the proxy and are separate from the API user. The client sends
    // no API credentials here, because plain HTTP through a proxy would then be refused as in the
    // test above.
    TPythonServer server(QStringLiteral("net_http_server.py"),
                         {QStringLiteral("--proxy-user"),
                          QStringLiteral("px"),
                          QStringLiteral("--proxy-password"),
                          QStringLiteral("py")});
    ASSERT_TRUE(server.ok());
    TKVAPIServerClient client;
    configure(client, 9, false); // the proxy answers for the target itself
    client.Proxy().EnableProxy = true;
    client.Proxy().Host = QStringLiteral("127.0.0.1");
    client.Proxy().Port = server.port();
    client.Proxy().Username = QStringLiteral("px");
    client.Proxy().Password = QStringLiteral("py");
    client.Request().ResourceName = QStringLiteral("test/echo");
    client.Execute();
    EXPECT_TRUE(echoResult(client).value(QStringLiteral("via_proxy")).toBool());
}

} // namespace net_api_server_client_test
