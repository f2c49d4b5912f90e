/*
 * Checks the client side of a SOAP exchange with fixed texts: the digest of a filing, the reading
 * of replies, the lookup of a port address and the cutting of a filing's root element out of its
 * document. Replies go in as raw bytes and come out as a result string or as an EKVError whose
 * message is meant for the user, so the error tests compare message text. The reply cases share
 * one envelope head and tail and differ in what the body holds. The setting for the site is put in
 * place before the first reply is read.
 */
#include "transmission/soap/zq_wsdiops_soap.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_servers.h"
#include "transmission/soap/zq_wsdiops_financeiro2024.h"
#include "xml/writer/foltra_xml_lib.h"

#include <functional>
#include <gtest/gtest.h>

namespace zq_wsdiops_soap_test {

namespace {

TEST(ZQWSDIOPS, HashCountsEveryCharacterOutsideAsciiAsOneQuestionMark)
{
    const struct {
        QString text;
        const char *sha1;
    } cases[] = {
        {QStringLiteral("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {QStringLiteral("a\u00e1b"), "C644E1A4FF342FC6853CA057C84AE4B022C8678D"},     // as "a?b"
        {QStringLiteral("\U0001F600"), "5BAB61EB53176449E25C2C82F172B82CB13FFB9D"},   // one character: "?"
        {QStringLiteral("\u00e7\u00e3"), "16C8F8AC7B57BD5B58B41327228E3FA21201DB68"}, // "??"
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZQWSDIOPS::HashDiops(c.text), QString::fromLatin1(c.sha1)) << c.sha1;
}

TEST(ZQWSDIOPS, RepliesThatCarryNoResultRaiseWithTheirText)
{
    // The same host name stands in the namespaces of the replies below; change one and the other
    // has to follow.
    diops::test::TEnvSetting site(KVNetSettings::RegulatorSite, QStringLiteral("ans.exemplo"));
    const QByteArray head = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>";
    const QByteArray tail = "</e:Body></e:Envelope>";
    // The rows go from the most to the least informative reply: fault text, a message inside the
    // detail, bare text in the detail, an empty fault, well-formed HTML, broken HTML, an empty
    // body, and a response element without its result.
    const struct {
        QByteArray reply;
        // UTF-8 bytes written as hex escapes. One literal is split after \xBA because the "d" that
        // follows is a hex digit and would be taken into the escape.
        const char *message; // prefix of the error
    } cases[] = {
        // clang-format off
        {head + "<e:Fault><faultcode>e:Server</faultcode><faultstring>Falha geral</faultstring></e:Fault>" + tail,
         "O servidor recusou a mensagem.\r\nDetalhe: Falha geral"},
        {head +
             "<e:Fault><faultstring>x</faultstring><detail><f:diopsException "
             "xmlns:f=\"http://ans.exemplo/ws/diops/financeiro\">"
             "<message>Periodo fechado</message></f:diopsException></detail></e:Fault>" +
             tail,
         "Periodo fechado"},
        {head +
             "<e:Fault><faultstring>x</faultstring><detail><f:HashInvalido xmlns:f=\"http://ans.exemplo/diops/ws\">Hash"
             "</f:HashInvalido></detail></e:Fault>" +
             tail,
         "Hash"},
        {head + "<e:Fault/>" + tail, "O servidor recusou a mensagem sem informar o motivo."},
        {"<html><body>Login</body></html>", "A resposta do servidor n\xC3\xA3o \xC3\xA9 uma mensagem SOAP."},
        {"<html><body>", "A resposta do servidor n\xC3\xA3o \xC3\xA9 uma mensagem SOAP (linha "},
        {head + tail, "A resposta do servidor n\xC3\xA3o tem conte\xC3\xBA"
                      "do."},
        {head + "<r:enviarResponse xmlns:r=\"http://ans.exemplo/ws/diops/financeiro\"/>" + tail,
         "A resposta do servidor n\xC3\xA3o cont\xC3\xA9m o resultado do envio."},
        // clang-format on
    };
    for (const auto &c : cases) {
        try {
            ZQWSDIOPSFinanceiro2024::LerResposta(c.reply);
            ADD_FAILURE() << c.reply.constData();
        } catch (const EKVError &e) {
            // A prefix is enough because the broken HTML row ends at "(linha ", where the parser's
            // position follows.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    // The one reply that succeeds. The entities in the result are resolved, so &lt;ok&gt; comes
    // back as <ok>.
    EXPECT_EQ(
        ZQWSDIOPSFinanceiro2024::LerResposta(head +
                                             "<r:enviarResponse xmlns:r=\"http://ans.exemplo/ws/diops/financeiro\">"
                                             "<result>Protocolo 1 &lt;ok&gt;</result></r:enviarResponse>" +
                                             tail),
        QStringLiteral("Protocolo 1 <ok>"));
}

// What could not be read is said in Portuguese; the parser's English text follows on
// a line of its own.
TEST(ZQWSDIOPS, UnreadableRepliesSayWhatFailedThenTheParsersText)
{
    const struct {
        const char *caso;
        // The call is wrapped so that it runs inside the try block below and not while the table
        // is being built.
        std::function<void()> ler;
        QString frase;
    } casos[] = {
        // clang-format off
        {"service description",
         [] { ZQWSDIOPS::EnderecoDaPorta("<wsdl:definitions", QStringLiteral("S"), QStringLiteral("P")); },
         QStringLiteral("A descri\u00e7\u00e3o do servi\u00e7o n\u00e3o p\u00f4de ser lida (linha 1, coluna ")},
        {"reply", [] { ZQWSDIOPSFinanceiro2024::LerResposta("<e:Envelope"); },
         QStringLiteral("A resposta do servidor n\u00e3o \u00e9 uma mensagem SOAP (linha 1, coluna ")},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            c.ler();
            ADD_FAILURE() << "read";
        } catch (const EKVError &e) {
            const QStringList linhas = e.message().split(QStringLiteral("\r\n"));
            // An assertion, not an expectation, since linhas[1] is read below and would be out of
            // range for a one-line message.
            ASSERT_EQ(linhas.size(), 2) << e.message().toStdString();
            EXPECT_TRUE(linhas[0].startsWith(c.frase)) << linhas[0].toStdString();
            EXPECT_TRUE(linhas[0].endsWith(QLatin1Char('.'))) << linhas[0].toStdString();
            EXPECT_TRUE(linhas[1].startsWith(QLatin1String("Detalhe: "))) << linhas[1].toStdString();
            EXPECT_FALSE(e.message().contains(QLatin1String("Unable to load WSDL"))) << e.message().toStdString();
        }
    }
}

TEST(ZQWSDIOPS, TheFilingsDocumentElementIsCarriedAsItStands)
{
    const QString ns = QStringLiteral("http://ans.exemplo/padroes/diops/schemas");
    // CRLF, &amp; and CDATA are the parts a parse followed by a rewrite would alter, for instance
    // CRLF into a plain line feed. Equality with this text shows that the element is copied
    // character for character.
    const QString element =
        QStringLiteral("<ans:diopsCadastral xmlns:ans=\"") + ns +
        QStringLiteral(
            "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n<ans:a>S\u00e3o &amp; 1.50</ans:a>"
            "<![CDATA[x]]></ans:diopsCadastral>");
    // The declaration and the comments on both sides of the element must not reach the result.
    const QString filing = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!-- c -->\r\n") +
                           element + QStringLiteral("\r\n<!-- fim -->");
    EXPECT_EQ(ZQWSDIOPS::ElementoDoDocumento(filing, QStringLiteral("diopsCadastral"), ns), element);
    // Without a declaration, and an empty element.
    const QString bare = QStringLiteral("<diopsFinanc xmlns=\"") + ns + QStringLiteral("\" a=\"&gt;\"/>");
    EXPECT_EQ(ZQWSDIOPS::ElementoDoDocumento(bare, QStringLiteral("diopsFinanc"), ns), bare);
    // Leading white space is legal XML here because no declaration follows it.
    EXPECT_EQ(ZQWSDIOPS::ElementoDoDocumento(QStringLiteral("\r\n ") + element, QStringLiteral("diopsCadastral"), ns),
              element);
    // The right namespace with another root name is refused, and so is the right name with a
    // namespace that differs by one trailing slash: both are compared exactly.
    EXPECT_THROW(ZQWSDIOPS::ElementoDoDocumento(filing, QStringLiteral("diopsFinanc"), ns), EKVError);
    EXPECT_THROW(ZQWSDIOPS::ElementoDoDocumento(filing, QStringLiteral("diopsCadastral"), ns + QLatin1Char('/')),
                 EKVError);
}

} // namespace

} // namespace zq_wsdiops_soap_test
