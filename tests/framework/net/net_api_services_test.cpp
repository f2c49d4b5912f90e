/*
 * Checks the services built on the API client: operator lookup, address by postal code and latest
 * application version. The first two borrow a client made by the test, so its request can be
 * inspected after each call, while the version service builds its own from the application
 * variable and environment settings. Results come back as a table, a record or a string. The
 * services differ in how they report trouble: a null result with HasError, a null result without
 * it, or an exception. The last test covers how an address text is split into protocol, server and
 * port.
 */
#include "framework/data/kv_windows_application.h"
#include "framework/net/ans_operadora.h"
#include "framework/net/aplicativo.h"
#include "framework/net/endereco.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_servers.h"

#include <QDate>
#include <gtest/gtest.h>

namespace net_api_services_test {

using diops::test::TEnvSetting;
using diops::test::TPythonServer;

namespace {
const QString kUser = QStringLiteral("servico");
const QString kPassword = QStringLiteral("SenhaDoServico-17");

// Starts with credentials every time, so each client here must carry the same pair.
TPythonServer startServer()
{
    return TPythonServer(QStringLiteral("net_http_server.py"),
                         {QStringLiteral("--user"), kUser, QStringLiteral("--password"), kPassword});
}

// Uses SetAddress, so protocol, server and port all come from one text. Timeouts keep their
// defaults.
void configure(TKVAPIServerClient &client, int port)
{
    client.SetAddress(QStringLiteral("http://127.0.0.1:%1").arg(port));
    client.BasicAuthentication().Username = kUser;
    client.BasicAuthentication().Password = kPassword;
}

} // namespace

TEST(APIServices, OperatorRecordBecomesOneRowWithItsDate)
{
    TPythonServer server = startServer();
    ASSERT_TRUE(server.ok());
    TKVAPIServerClient client;
    configure(client, server.port());
    TANS_Operadora service(client);

    auto table = service.GetANSOperadora(QStringLiteral("123456"));
    ASSERT_TRUE(table);
    EXPECT_FALSE(service.HasError());
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->FieldByName(QStringLiteral("RazaoSocial")).toString(), QStringLiteral("Operadora Exemplo S.A."));
    EXPECT_EQ(table->FieldByName(QStringLiteral("cidade")).toString(), QStringLiteral("São Paulo"));
    // The area code is read as a number here, whereas the address record further down holds it as
    // text.
    EXPECT_EQ(table->FieldByName(QStringLiteral("ddd")).toDouble(), 11.0);
    EXPECT_EQ(table->FieldByName(QStringLiteral("dataregistro")).toDate(), QDate(2001, 5, 10));
    EXPECT_EQ(client.Request().URI,
              QStringLiteral("http://127.0.0.1:%1/apis/nimbrel/ans_operadora").arg(server.port()));

    // This operator exists but has no registration date: the row is still returned, and the date
    // field reads as an invalid QDate.
    auto blank = service.GetANSOperadora(QStringLiteral("111111"));
    ASSERT_TRUE(blank);
    EXPECT_FALSE(blank->FieldByName(QStringLiteral("dataregistro")).toDate().isValid()); // the empty date

    // An unknown operator gives null without an error, so callers need HasError to tell it from a
    // failed call.
    EXPECT_EQ(service.GetANSOperadora(QStringLiteral("999999")), nullptr);
    EXPECT_FALSE(service.HasError());
}

TEST(APIServices, OperatorFirewallPageReturnsNothingWithError)
{
    TPythonServer server = startServer();
    ASSERT_TRUE(server.ok());
    TKVAPIServerClient client;
    configure(client, server.port());
    TANS_Operadora service(client);
    EXPECT_EQ(service.GetANSOperadora(QStringLiteral("403403")), nullptr);
    EXPECT_TRUE(service.HasError());
    EXPECT_EQ(service.JSONErro().Code, QStringLiteral("Firewall"));
    EXPECT_EQ(service.JSONErro().StatusErro(), 403);

    // A second service on the same client, showing that the earlier firewall error does not get in
    // its way.
    TEndereco address(client);
    EXPECT_EQ(address.GetCEP(QStringLiteral("40340340")), nullptr);
    EXPECT_TRUE(address.HasError());
    EXPECT_EQ(address.ErrorMessage(), QStringLiteral("Acesso bloqueado\n\nTente mais tarde"));
}

TEST(APIServices, AddressByPostalCode)
{
    TPythonServer server = startServer();
    ASSERT_TRUE(server.ok());
    TKVAPIServerClient client;
    configure(client, server.port());
    TEndereco service(client);
    // Building the service already sets the route on the borrowed client, before any call.
    EXPECT_EQ(client.Request().ResourceName, QStringLiteral("Core/Endereco"));

    // A hyphen, eight zeros and seven digits are all turned down; the code has to be eight digits
    // and not all zero.
    for (const QString &bad : {QStringLiteral("01310-100"), QStringLiteral("00000000"), QStringLiteral("1234567")}) {
        EXPECT_EQ(service.GetCEP(bad), nullptr);
        EXPECT_TRUE(service.HasError());
        EXPECT_EQ(service.ErrorMessage(), QStringLiteral("O CEP informado é inválido"));
    }
    // The URI is filled in when a call is made, so an empty one proves the codes were rejected
    // locally.
    EXPECT_TRUE(client.Request().URI.isEmpty()); // no call made

    auto address = service.GetCEP(QStringLiteral("01310100"));
    ASSERT_TRUE(address);
    EXPECT_FALSE(service.HasError());
    EXPECT_EQ(address->CEPID, 7);
    EXPECT_EQ(address->Logradouro, QStringLiteral("Avenida Paulista"));
    EXPECT_EQ(address->MunicipioID, 3550308);
    EXPECT_EQ(address->Municipio, QStringLiteral("São Paulo"));
    EXPECT_EQ(address->DDD, QStringLiteral("11"));
    EXPECT_EQ(client.Request().URI, QStringLiteral("http://127.0.0.1:%1/apis/core/endereco").arg(server.port()));

    // Unlike an unknown operator, a well-formed code that is not found counts as an error and has
    // its own message.
    EXPECT_EQ(service.GetCEP(QStringLiteral("99999999")), nullptr);
    EXPECT_TRUE(service.HasError());
    EXPECT_EQ(service.ErrorMessage(), QStringLiteral("O CEP não foi encontrado na base de dados"));
}

TEST(APIServices, LatestVersionOnItsOwnClient)
{
    TPythonServer server = startServer();
    ASSERT_TRUE(server.ok());
    // Has to be set before the service is constructed, because the service takes its address from
    // here; the port check below confirms it.
    TKVApplication::GetInstance()->SetVar(QStringLiteral("APIHOST"),
                                          QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    // Named locals, so both objects live until the test ends and cover the construction of the
    // service as well as its calls.
    TEnvSetting user(KVNetSettings::APIServerUser, kUser);
    TEnvSetting password(KVNetSettings::APIServerPassword, kPassword);

    TAplicativo service;
    EXPECT_EQ(service.Client().Port, server.port());
    EXPECT_EQ(service.GetUltimaVersaoAplicativo(QStringLiteral("diops"), QStringLiteral("R")),
              QStringLiteral("4.8.0.0"));
    // The service uses a 10-second read limit instead of the client's default of 30.
    EXPECT_EQ(service.Client().Request().ReadTimeout, 10000);
    // An unknown application and one without a version both give an empty string and leave
    // HasError false.
    EXPECT_EQ(service.GetUltimaVersaoAplicativo(QStringLiteral("outro"), QStringLiteral("R")), QString());
    EXPECT_EQ(service.GetUltimaVersaoAplicativo(QStringLiteral("semversao"), QStringLiteral("B")), QString());
    EXPECT_FALSE(service.HasError());
    // Here a firewall page raises, unlike in the other two services. The message joins status,
    // code and text, and HasError stays set after the exception.
    try {
        service.GetUltimaVersaoAplicativo(QStringLiteral("firewall"), QStringLiteral("R"));
        ADD_FAILURE() << "no error for a firewall page";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Status Erro:403\nCode:Firewall\nErro:Acesso bloqueado\n\nTente mais tarde"));
    }
    EXPECT_TRUE(service.HasError());
    // The application object outlives this test, so the address is blanked for the tests that
    // follow.
    TKVApplication::GetInstance()->SetVar(QStringLiteral("APIHOST"), QString());
}

TEST(APIServices, AddressTextGivesServerAndPort)
{
    TKVAPIServerClient client;
    // Without a scheme the protocol is HTTPS, and the port is taken from the text.
    client.SetAddress(QStringLiteral("api.exemplo.invalid:8443"));
    EXPECT_EQ(client.Server, QStringLiteral("api.exemplo.invalid"));
    EXPECT_EQ(client.Port, 8443);
    EXPECT_EQ(client.Protocol, enHTTPS);
    // With http and no port, the port becomes 80; the 8443 from the previous address must not
    // linger.
    client.SetAddress(QStringLiteral("http://api.exemplo.invalid"));
    EXPECT_EQ(client.Port, 80);
    EXPECT_EQ(client.Protocol, enHTTP);
    EXPECT_THROW(client.SetAddress(QStringLiteral("api.exemplo.invalid:abc")), EKVError);
    // A client with no server set refuses to execute, and even then the parameters are cleared.
    TKVAPIServerClient empty;
    empty.Request().Params.insert(QStringLiteral("a"), 1);
    EXPECT_THROW(empty.Execute(), EKVError);
    EXPECT_TRUE(empty.Request().Params.isEmpty());
}

} // namespace net_api_services_test
