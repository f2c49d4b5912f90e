// The look-up of an operator's public data for a new period, against the loopback
// services server: the row found, none, a firewall page, an unreachable server and an
// installation without the server's address, and what the user is told of each failure.
#include "periods/creation/consulta_operadora_ans.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_user_interface.h"

#include <gtest/gtest.h>

namespace consulta_operadora_ans_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

TEST(ConsultaOperadoraANS, TheRowFoundNoneOrWhyItFailed)
{
    TPythonServer server(u"net_http_server.py"_s, {u"--user"_s, u"u"_s, u"--password"_s, u"p"_s});
    ASSERT_TRUE(server.ok()) << server.errors().toStdString();
    TEnvSetting user(KVNetSettings::APIServerUser, u"u"_s);
    TEnvSetting password(KVNetSettings::APIServerPassword, u"p"_s);
    ScriptedScope ui;
    const QString endereco = u"http://127.0.0.1:%1"_s.arg(server.port());
    const struct {
        const char *caso;
        QString endereco;
        QString registro;
        bool encontrada;
        const char *caption; // of what the user is told; none when it did not fail
        QString texto;
    } casos[] = {
        // clang-format off
        {"found", endereco, u"123456"_s, true, nullptr, QString()},
        {"no such operator", endereco, u"999999"_s, false, nullptr, QString()},
        {"a firewall page", endereco, u"403403"_s, false, "Erro ao acessar o servidor", QString()},
        {"unreachable", u"http://127.0.0.1:1"_s, u"123456"_s, false, "Erro ao tentar acessar a API", QString()},
        // The same message as every call to the API server without its address.
        {"no address", QString(), u"123456"_s, false, "Erro ao tentar acessar a API",
         KVNetSettings::APIServerAddressMissing()},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TEnvSetting address(KVNetSettings::APIServerAddress, c.endereco);
        ui.ui().ClearHistory();
        const TConsultaOperadoraANS consulta = ConsultaOperadoraANS::Consultar(c.registro);
        EXPECT_EQ(consulta.Encontrada(), c.encontrada);
        EXPECT_EQ(consulta.Falhou(), c.caption != nullptr);
        if (c.encontrada) {
            EXPECT_EQ(consulta.Dados->FieldByName(u"RazaoSocial"_s).toString(), u"Operadora Exemplo S.A."_s);
        }
        EXPECT_TRUE(ui.ui().History().empty());
        EXPECT_EQ(ConsultaOperadoraANS::InformarFalha(consulta), c.caption != nullptr);
        if (!c.caption) {
            EXPECT_TRUE(ui.ui().History().empty());
            continue;
        }
        ASSERT_EQ(ui.ui().History().size(), 1u);
        EXPECT_EQ(ui.ui().History().front().caption, QString::fromUtf8(c.caption));
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(ui.ui().History().front().text, c.texto);
        }
    }
}

TEST(ConsultaOperadoraANS, TheApplicationsAddressComesBeforeTheSetting)
{
    TKVApplication *app = TKVApplication::GetInstance();
    TEnvSetting address(KVNetSettings::APIServerAddress, u"http://configurado.exemplo:8080"_s);
    TEnvSetting user(KVNetSettings::APIServerUser, u"usuario"_s);
    app->SetVar(KVAppVars::APIHost, u"  "_s);
    TKVAPIServerClient client;
    ConsultaOperadoraANS::ConfigurarCliente(client);
    EXPECT_EQ(client.Server, u"configurado.exemplo"_s);
    EXPECT_EQ(client.Port, 8080);
    EXPECT_EQ(client.BasicAuthentication().Username, u"usuario"_s);
    EXPECT_FALSE(client.Proxy().EnableProxy);
    app->SetVar(KVAppVars::APIHost, u"http://aplicacao.exemplo:9090"_s);
    ConsultaOperadoraANS::ConfigurarCliente(client);
    EXPECT_EQ(client.Server, u"aplicacao.exemplo"_s);
    EXPECT_EQ(client.Port, 9090);
    app->SetVar(KVAppVars::APIHost, QString());
}

} // namespace

} // namespace consulta_operadora_ans_test
