// The limits every transfer of the program can be given, against the loopback
// HTTP server: a reply that trickles, floods or waits, and the Portuguese sentence
// in front of each failure of the library, also for a reply it stops reading.
#include "framework/net/kv_net_curl.h"
#include "framework/net/kv_net_curl_library.h"

#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace net_curl_test {

using diops::test::TempFolder;
using diops::test::TPythonServer;

QString endereco(const TPythonServer &server, const char *path, const char *scheme = "http")
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(QString::fromLatin1(scheme))
        .arg(server.port())
        .arg(QString::fromLatin1(path));
}

TEST(NetCurlLimits, AReplyPastTheCeilingIsCutWithAMessage)
{
    TPythonServer server(QStringLiteral("net_http_server.py"), {});
    ASSERT_TRUE(server.ok());
    KVNetCurl::TTransfer t;
    t.SetURL(endereco(server, "/flood"));
    t.SetTimeouts(5000, 5000);
    t.SetMaxBody(1024 * 1024);
    EXPECT_FALSE(t.Perform());
    EXPECT_EQ(t.ErrorText(),
              QStringLiteral("A resposta do servidor passou do limite de 1 MB e a leitura foi interrompida."));
    EXPECT_LE(t.Body().size(), 1024 * 1024);
}

TEST(NetCurlLimits, TheDeadlineEndsATrickleAndStopsLaterCalls)
{
    TPythonServer server(QStringLiteral("net_http_server.py"), {});
    ASSERT_TRUE(server.ok());
    KVNetCurl::TTransfer t;
    t.SetTimeouts(5000, 5000); // the trickle never falls silent
    t.SetDeadline(QDeadlineTimer(1500), QStringLiteral("prazo esgotado"));
    t.SetURL(endereco(server, "/trickle"));
    EXPECT_FALSE(t.Perform());
    EXPECT_EQ(t.ErrorText(), QStringLiteral("prazo esgotado"));
    // Past the deadline nothing more goes out.
    t.SetURL(endereco(server, "/ok"));
    EXPECT_FALSE(t.Perform());
    EXPECT_EQ(t.ErrorText(), QStringLiteral("prazo esgotado"));
}

TEST(NetCurlLimits, TheSilenceLimitHoldsOnAReusedConnection)
{
    TPythonServer server(QStringLiteral("net_http_server.py"), {});
    ASSERT_TRUE(server.ok());
    KVNetCurl::TTransfer t;
    t.SetTimeouts(5000, 1000);
    t.SetURL(endereco(server, "/ok"));
    ASSERT_TRUE(t.Perform()) << t.ErrorText().toStdString();
    t.SetURL(endereco(server, "/delay"));
    EXPECT_FALSE(t.Perform());
    EXPECT_EQ(t.ErrorText(), QStringLiteral("Tempo de espera esgotado: o servidor não respondeu em 1000 ms."));
}

TEST(NetCurlMessages, EachFailureStartsWithAPortugueseSentenceAndKeepsTheLibrarysText)
{
    TempFolder dir;
    const QString cert = dir.file(QStringLiteral("cert.pem"));
    TPythonServer tls(QStringLiteral("net_http_server.py"),
                      {QStringLiteral("--tls"), QStringLiteral("--cert-out"), cert});
    ASSERT_TRUE(tls.ok());
    const struct {
        const char *caso;
        QString url;
        bool confiar;
        const char *resolver; // name given the loopback address
        QString inicio;
    } casos[] = {
        // clang-format off
        {"recusada", QStringLiteral("http://127.0.0.1:1/"), false, nullptr,
         QStringLiteral("A conexão com o servidor foi recusada ou não pôde ser feita. Detalhe: ")},
        {"certificado", endereco(tls, "/ok", "https"), false, nullptr,
         QStringLiteral("O certificado do servidor não é confiável. Detalhe: ")},
        {"nome", QStringLiteral("https://outro.exemplo:%1/ok").arg(tls.port()), true, "outro.exemplo",
         QStringLiteral("O nome do servidor não confere com o nome do seu certificado. Detalhe: ")},
        {"endereco", QStringLiteral("http://nao-existe.invalid/"), false, nullptr,
         QStringLiteral("O endereço do servidor não foi encontrado. Detalhe: ")},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        KVNetCurl::TTransfer t;
        t.SetURL(c.url);
        t.SetTimeouts(5000, 5000);
        if (c.confiar)
            curl_easy_setopt(t.handle(), CURLOPT_CAINFO, QFile::encodeName(cert).constData());
        curl_slist *resolve = nullptr;
        if (c.resolver) {
            resolve = curl_slist_append(resolve,
                                        QStringLiteral("%1:%2:127.0.0.1")
                                            .arg(QString::fromLatin1(c.resolver))
                                            .arg(tls.port())
                                            .toUtf8()
                                            .constData());
            curl_easy_setopt(t.handle(), CURLOPT_RESOLVE, resolve);
        }
        EXPECT_FALSE(t.Perform());
        EXPECT_TRUE(t.ErrorText().startsWith(c.inicio)) << t.ErrorText().toStdString();
        EXPECT_FALSE(t.Detail().isEmpty());
        EXPECT_TRUE(t.ErrorText().endsWith(t.Detail()));
        curl_slist_free_all(resolve);
    }
}

// A reply the library stops reading is told by what the server did; the library's
// text follows only where it tells more, never for the header it stopped at (which
// this library calls a lack of memory, or gives in English with its sizes).
TEST(NetCurlMessages, AReplyTheLibraryStopsIsToldByWhatTheServerSent)
{
    TPythonServer server(QStringLiteral("net_http_server.py"), {});
    ASSERT_TRUE(server.ok());
    const struct {
        const char *path;
        QRegularExpression texto; // the whole of ErrorText()
        bool detalhe;
    } casos[] = {
        // clang-format off
        {"/endless-header", QRegularExpression(QStringLiteral(
             "^O cabeçalho da resposta do servidor não termina: passou do tamanho que a comunicação aceita e a "
             "leitura foi interrompida\\.$")), false},
        {"/huge-headers", QRegularExpression(QStringLiteral(
             "^O cabeçalho da resposta do servidor passou do limite de \\d{1,3}(\\.\\d{3})* bytes \\(chegaram "
             "\\d{1,3}(\\.\\d{3})*\\) e a leitura foi interrompida\\.$")), false},
        {"/not-http", QRegularExpression(QStringLiteral(
             "^A resposta do servidor não é uma resposta HTTP válida\\. Detalhe: .+$")), true},
        {"/bad-chunks", QRegularExpression(QStringLiteral(
             "^A resposta do servidor veio com a divisão em blocos malformada e não pôde ser lida\\. Detalhe: .+$")),
         true},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.path);
        KVNetCurl::TTransfer t;
        t.SetURL(endereco(server, c.path));
        t.SetTimeouts(5000, 5000);
        EXPECT_FALSE(t.Perform());
        EXPECT_TRUE(c.texto.match(t.ErrorText()).hasMatch()) << t.ErrorText().toStdString();
        EXPECT_EQ(t.Detail().isEmpty(), !c.detalhe) << t.Detail().toStdString();
        EXPECT_FALSE(t.ErrorText().contains(QLatin1String("memory"), Qt::CaseInsensitive));
        EXPECT_FALSE(t.ErrorText().contains(QLatin1String("Too large")));
    }
}

// libcurl is loaded when the first transfer needs it; a library that cannot be loaded
// is told in Portuguese with the loader's reason, and the transfer fails with it.
TEST(NetCurlLibrary, AMissingLibraryIsToldAndNothingIsLoaded)
{
    KVNetCurl::TSharedLibrary faltando({QStringLiteral("libcurl-que-nao-existe.so.4")});
    EXPECT_FALSE(faltando.Load());
    EXPECT_TRUE(faltando.Error().contains(QStringLiteral("libcurl-que-nao-existe.so.4")))
        << faltando.Error().toStdString();
    EXPECT_EQ(faltando.Symbol("curl_easy_init"), nullptr);
    const QString texto = KVNetCurl::Library().MissingText(faltando.Error());
    EXPECT_TRUE(
        texto.startsWith(QStringLiteral("A biblioteca de comunicação em rede (libcurl) não pôde ser carregada")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Detalhe: ") + faltando.Error())) << texto.toStdString();

    // The program's own copy loads at the first transfer and says nothing then.
    KVNetCurl::TTransfer t;
    EXPECT_TRUE(KVNetCurl::Library().Loaded());
    EXPECT_TRUE(KVNetCurl::Library().MissingText().isEmpty());
}

} // namespace net_curl_test
