/*
 * Tests the catalogue of link addresses, the opening of an address through a registered service,
 * and file downloads. The catalogue tests set host names through TEnvSetting and compare finished
 * addresses. The OpenURL test swaps in a scripted user interface and its own opener, and puts the
 * interface back at the end. The download tests run a local Python HTTP server, plain, with TLS or
 * as a proxy, and look at the target file after success and after failure.
 */
#include "framework/data/kv_structs.h"
#include "framework/net/dll_lib.h"
#include "framework/net/kv_net_settings.h"
#include "framework/net/kv_web.h"
#include "framework/net/url_method.h"
#include "framework/system/kv_exception.h"
#include "framework/system/framework_services.h"
#include "tests/support/test_files.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"

#include <QFile>

#include "framework/system/kv_user_interface.h"
#include <gtest/gtest.h>

namespace net_web_test {

using namespace diops::test;

namespace {
// Returns the error text, or an empty string when no EKVError was raised; the boolean result is
// dropped. The null argument means that no proxy settings are given.
QString downloadError(const QString &url, const QString &target)
{
    try {
        TKVWeb::Download(url, target, nullptr, true);
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}
} // namespace

TEST(LinkCatalogue, AddressesByKeyWithConfiguredHosts)
{
    // One host ends in a slash and the other does not; the finished addresses must still have a
    // single slash after the host, with the scheme put in front.
    TEnvSetting regulator(KVNetSettings::RegulatorSite, QStringLiteral("regulador.exemplo.invalid/"));
    TEnvSetting wiki(KVNetSettings::HelpWiki, QStringLiteral("ajuda.exemplo.invalid"));
    TURLMethod links;
    // An unknown key gives an empty string, not an exception.
    EXPECT_EQ(links.GetURL(999), QString());
    EXPECT_EQ(links.GetURL(600), QString());
    // Two keys may share one address, as 123 and 119 do here and 124 and 122 below.
    EXPECT_EQ(links.GetURL(123), links.GetURL(119));
    EXPECT_EQ(links.GetURL(119), QStringLiteral("http://regulador.exemplo.invalid/ws/diops/financeiro/schema"));
    EXPECT_EQ(links.GetURL(124), links.GetURL(122));
    EXPECT_EQ(links.GetURL(127),
              QStringLiteral("http://regulador.exemplo.invalid/component/legislacao/"
                             "?view=legislacao&task=TextoLei&format=raw&id=MzM1Mw=="));
    EXPECT_EQ(links.GetURL(112),
              QStringLiteral("https://ajuda.exemplo.invalid/wiki/pages/viewpage.action?pageId=3735569"));
    EXPECT_EQ(links.GetURL(2), QString()); // company site not configured
    EXPECT_EQ(TDLL_Lib::LoadURL().size(), 40);
}

TEST(Web, OpenURLSaysWhenNoAddressIsSetAndUsesTheRegisteredOpener)
{
    auto scripted = std::make_unique<TKVScriptedUserInterface>();
    // Install takes over the ownership, so this plain pointer is kept for reading the texts shown;
    // it must not be used after the previous interface is put back.
    TKVScriptedUserInterface *ui = scripted.get();
    auto previous = KVUserInterface::Install(std::move(scripted));
    QStringList opened;
    // With no opener registered, the two cases separate: a blank address shows a message, while a
    // real one raises an error.
    KVServiceRegistry::Unregister(KVFrameworkServices::OpenURL);
    TKVWeb::OpenURL(QStringLiteral("   "));
    EXPECT_EQ(ui->LastText(), QStringLiteral("O endereço desta página não está configurado."));
    EXPECT_THROW(TKVWeb::OpenURL(QStringLiteral("https://exemplo.invalid/")), EKVError);
    // The opener holds a reference to the local list, so it has to be unregistered before the test
    // returns.
    KVServiceRegistry::Register(KVFrameworkServices::OpenURL, [&opened](const QString &url) { opened << url; });
    TKVWeb::OpenURL(QString());
    TKVWeb::OpenURL(QStringLiteral(" https://exemplo.invalid/a "));
    KVServiceRegistry::Unregister(KVFrameworkServices::OpenURL);
    // The padded address arrives trimmed, and the empty one does not reach the opener at all.
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://exemplo.invalid/a")});
    EXPECT_EQ(ui->History().size(), 2u); // the two blank addresses, nothing else
    KVUserInterface::Install(std::move(previous));
}

TEST(Web, DownloadReplacesTargetOnlyOnSuccess)
{
    TempFolder served;
    TempFolder local;
    // The length is given because of the zero byte: 13 characters plus 0x00 and 0x01 make 15, and
    // a shorter result would mean that the data was cut at the zero.
    WriteFile(served.file(QStringLiteral("ferramenta.bin")), QByteArray("conteudo novo\x00\x01", 15));
    TPythonServer server(QStringLiteral("net_http_server.py"), {QStringLiteral("--files"), served.path()});
    ASSERT_TRUE(server.ok());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    const QString target = local.file(QStringLiteral("alvo.bin"));
    // The old content shows afterwards whether the target was replaced or left alone.
    WriteFile(target, "antigo");

    EXPECT_TRUE(TKVWeb::Download(base + QStringLiteral("/files/ferramenta.bin"), target, nullptr, false));
    EXPECT_EQ(ReadFile(target), QByteArray("conteudo novo\x00\x01", 15));

    WriteFile(target, "antigo");
    EXPECT_TRUE(TKVWeb::Download(base + QStringLiteral("/redirect/ferramenta.bin"), target, nullptr, true));
    // The size is enough to tell the files apart: 15 bytes for the new content against 6 for
    // "antigo".
    EXPECT_EQ(ReadFile(target).size(), 15);

    WriteFile(target, "antigo");
    const QString message = downloadError(base + QStringLiteral("/files/ausente.bin"), target);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Ocorreu um erro durante o download: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("404")));
    EXPECT_EQ(ReadFile(target), QByteArray("antigo"));
    // The target is the one file in the folder, so the failed download left no partial file
    // behind.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{QStringLiteral("alvo.bin")});
}

TEST(Web, DownloadRefusesUntrustedCertificate)
{
    TempFolder served;
    TempFolder local;
    WriteFile(served.file(QStringLiteral("f.bin")), "x");
    // The server speaks TLS with a certificate that the client has no reason to accept, so the
    // download has to stop at the handshake.
    TPythonServer server(QStringLiteral("net_http_server.py"),
                         {QStringLiteral("--tls"), QStringLiteral("--files"), served.path()});
    ASSERT_TRUE(server.ok());
    const QString target = local.file(QStringLiteral("f.bin"));
    const QString message = downloadError(QStringLiteral("https://127.0.0.1:%1/files/f.bin").arg(server.port()),
                                          target);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Ocorreu um erro durante o download: ")));
    EXPECT_TRUE(message.contains(QLatin1String("certificate"), Qt::CaseInsensitive)) << message.toStdString();
    // No target existed before, and a refused connection must not create one, not even empty.
    EXPECT_FALSE(QFile::exists(target));
}

TEST(Web, DownloadGoesThroughEnabledProxy)
{
    TempFolder served;
    TempFolder local;
    WriteFile(served.file(QStringLiteral("f.bin")), "pelo proxy");
    // The same server script plays the proxy: it demands a login and answers the request from its
    // own folder.
    TPythonServer proxy(QStringLiteral("net_http_server.py"),
                        {QStringLiteral("--files"),
                         served.path(),
                         QStringLiteral("--proxy-user"),
                         QStringLiteral("px"),
                         QStringLiteral("--proxy-password"),
                         QStringLiteral("py")});
    ASSERT_TRUE(proxy.ok());
    TKVProxyServerStruct settings;
    // The settings carry their own switch besides the host and port.
    settings.EnableProxy = true;
    settings.Host = QStringLiteral("127.0.0.1");
    settings.Port = proxy.port();
    settings.Username = QStringLiteral("px");
    settings.Password = QStringLiteral("py");
    const QString target = local.file(QStringLiteral("f.bin"));
    // Nothing listens on port 9: only the proxy can answer.
    EXPECT_TRUE(TKVWeb::Download(QStringLiteral("http://127.0.0.1:9/files/f.bin"), target, &settings, true));
    EXPECT_EQ(ReadFile(target), QByteArray("pelo proxy"));
    settings.Password = QStringLiteral("errada");
    // The wrong password makes the proxy refuse, and the file from the first download must survive
    // that.
    EXPECT_THROW(TKVWeb::Download(QStringLiteral("http://127.0.0.1:9/files/f.bin"), target, &settings, true), EKVError);
    EXPECT_EQ(ReadFile(target), QByteArray("pelo proxy"));
}

} // namespace net_web_test
