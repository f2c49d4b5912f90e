/*
 * Checks the text functions that interpret what comes back from a send: the protocol taken from a
 * reply, the probable cause added to an error, the test for a failed connection, and the decimal
 * byte list turned back into text. Most checks walk a table of input and expected output, so a new
 * wording is covered by a new row. The causes also depend on the configured server address, which
 * the tests replace through scoped setting objects instead of relying on the machine's own
 * configuration.
 */
#include "transmission/receipt/zq_envia_diops_lib.h"

#include "framework/system/kv_exception.h"
#include "tests/support/test_servers.h"
#include "transmission/settings/zq_transmissao_settings.h"

#include <gtest/gtest.h>

namespace zq_envia_diops_lib_test {

namespace {

// The result is what follows the word "protocolo" or "recibo", in lower case, with the space after
// the word kept: "Protocolo 123" gives " 123". Later occurrences of the word are cut out too, so
// "77 (Protocolo de envio)" ends as "77 ( de envio)". A reply asking to wait gives nothing, even
// when a number follows.
TEST(ZQEnviaDiopsLib, ObterProtocolo)
{
    const struct {
        const char *reply;
        const char *protocol;
    } cases[] = {
        {"Protocolo 123", " 123"},
        {"Favor aguardar. Protocolo 123", ""},
        {"Recibo N\xC2\xBA 55", " n\xC2\xBA 55"},
        {"PROTOCOLO", ""},
        {"Arquivo recebido. protocolo 77 (Protocolo de envio)", " 77 ( de envio)"},
        {"favor aguardar protocolo 9", " 9"}, // only the exact case counts
        {"Erro de processamento", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TZQEnviaDiopsLib::ObterProtocolo(QString::fromUtf8(c.reply)), QString::fromUtf8(c.protocol))
            << c.reply;
}

TEST(ZQEnviaDiopsLib, ObterCausaErroANS)
{
    diops::test::TEnvSetting server(ZQTransmissaoSettings::ServidorRecepcao,
                                    QStringLiteral("https://recepcao.exemplo"));
    const struct {
        const char *error;
        const char *causeStart; // empty: the text comes back unchanged
    } cases[] = {
        // clang-format off
        {"HTTP 401 UnAuthorized", "Possíveis causas:\r\n 1 - Servidor ANS sobrecarregado"},
        {"Connection timed out after 30000 milliseconds", "Possível causa: O tempo máximo de tentativa"},
        {"Socket error: connect reset by peer", "Possível causa: O tempo máximo de tentativa"},
        {"Address of inaccessible host", "Possível causa: Erro relacionado com Rede, Firewall ou Proxy"},
        {"Falha ao ler o documento do esquema X", "Possível causa: Não foi possível obter uma resposta"},
        {"Unable to load WSDL file https://x: refused",
         "Possíveis causas:\r\n 1 - Servidor https://recepcao.exemplo não está liberado no firewall."},
        {"N\u00e3o foi poss\u00edvel obter a descri\u00e7\u00e3o do servi\u00e7o (https://x). A conex\u00e3o falhou.",
         "Poss\u00edveis causas:\r\n 1 - Servidor https://recepcao.exemplo n\u00e3o est\u00e1 liberado no firewall."},
        {"A descri\u00e7\u00e3o do servi\u00e7o n\u00e3o p\u00f4de ser lida (linha 1, coluna 1).\r\nDetalhe: x",
         "Poss\u00edveis causas:\r\n 1 - Servidor https://recepcao.exemplo n\u00e3o est\u00e1 liberado no firewall."},
        {"java.lang.NullPointerException",
         "Ocorreu um erro no servidor da ANS. \r\nO arquivo XML não pode ser enviado"},
        {"Sem DocumentElement (tipo:html found)", "Possível causa:\r\n1 - A Senha informada pode estar incorreta"},
        {"DocumentElement ausente", ""},
        {"Hash do arquivo inválido", ""},
        // clang-format on
    };
    for (const auto &c : cases) {
        const QString error = QString::fromUtf8(c.error);
        const QString result = TZQEnviaDiopsLib::ObterCausaErroANS(error);
        // An empty entry stands for an error that matches no row. "DocumentElement ausente" is
        // one: that word alone is not enough, the html type has to be mentioned as well.
        if (*c.causeStart == '\0')
            EXPECT_EQ(result, error);
        else
            EXPECT_TRUE(result.startsWith(error + QStringLiteral("\r\n\r\n") + QString::fromUtf8(c.causeStart)))
                << result.toStdString();
    }
    // Without the server's address set the causes name it by what it is, with no blank gap.
    {
        // Both settings are emptied so that neither can supply a host name for the messages.
        diops::test::TEnvSetting semServidor(ZQTransmissaoSettings::ServidorRecepcao, QString());
        diops::test::TEnvSetting semHost(ZQTransmissaoSettings::WebServiceHost, QString());
        const QString wsdl = TZQEnviaDiopsLib::ObterCausaErroANS(QStringLiteral("Unable to load WSDL file"));
        EXPECT_TRUE(wsdl.contains(QStringLiteral(" 1 - Servidor de recepção da ANS não está liberado no firewall.")))
            << wsdl.toStdString();
        EXPECT_TRUE(wsdl.contains(QStringLiteral(" 3 - Servidor de recepção da ANS fora do ar.")))
            << wsdl.toStdString();
        // Two spaces in a row would betray an empty address pasted between "Servidor " and " não".
        EXPECT_FALSE(wsdl.contains(QStringLiteral("  "))) << wsdl.toStdString();
        const QString rede = TZQEnviaDiopsLib::ObterCausaErroANS(QStringLiteral("Address of inaccessible host"));
        EXPECT_TRUE(rede.contains(QStringLiteral("se a porta 8181 e o endereço do servidor de recepção da ANS\r\n")))
            << rede.toStdString();
        // This message may put the address in quotation marks, so a missing one would show up as
        // an empty pair.
        EXPECT_FALSE(rede.contains(QStringLiteral("\"\""))) << rede.toStdString();
    }
    // The first matching row wins.
    EXPECT_TRUE(TZQEnviaDiopsLib::ObterCausaErroANS(QStringLiteral("unauthorized; connection timed out"))
                    .contains(QStringLiteral("(não foi possível autorizar)")));
}

// A client's text of a connection that failed, whatever else it says; a server's
// refusal or a local error is none.
TEST(ZQEnviaDiopsLib, EhFalhaDeConexao)
{
    for (const char *falha : {"java.net.ConnectException: Connection refused (Connection refused)",
                              "Erro: Connection timed out: connect",
                              "java.net.UnknownHostException: recepcao.exemplo",
                              "Unable to load WSDL file from https://recepcao.exemplo/srv?WSDL",
                              "IOException of inaccessible host",
                              "java.net.SocketException: Connection reset"})
        EXPECT_TRUE(TZQEnviaDiopsLib::EhFalhaDeConexao(QString::fromLatin1(falha))) << falha;
    // Having a probable cause is not the same as being a connection failure: the 401 and the
    // NullPointerException both get a cause in the table above, yet they must give false here.
    // Empty text gives false as well.
    for (const char *outro : {"Periodo ja entregue",
                              "HTTP 401 Unauthorized",
                              "java.lang.NullPointerException",
                              "Hash do arquivo invalido",
                              ""})
        EXPECT_FALSE(TZQEnviaDiopsLib::EhFalhaDeConexao(QString::fromLatin1(outro))) << outro;
}

// Each number is one Windows-1252 byte in decimal, followed by a space: 60 63 120 109 108 are the
// codes of "<?xml", and 231 227 give "çã", which would not be valid as UTF-8. One bad item rejects
// the whole list with an exception, be it 256, which is above the byte range, or a letter; the
// valid 60 before it is not returned on its own.
TEST(ZQEnviaDiopsLib, ByteArrayStrToXML)
{
    EXPECT_EQ(TZQEnviaDiopsLib::ByteArrayStrToXML(QStringLiteral("60 63 120 109 108 ")), QStringLiteral("<?xml"));
    EXPECT_EQ(TZQEnviaDiopsLib::ByteArrayStrToXML(QStringLiteral("231 227 ")), QString::fromUtf8("çã"));
    EXPECT_THROW(TZQEnviaDiopsLib::ByteArrayStrToXML(QStringLiteral("60 256 ")), EKVError);
    EXPECT_THROW(TZQEnviaDiopsLib::ByteArrayStrToXML(QStringLiteral("60 x ")), EKVError);
}

} // namespace

} // namespace zq_envia_diops_lib_test
