/*
 * Follows a program update from comparing versions, through deciding whether one is due and
 * parsing its description, to downloading and installing the files. The decision tests pass Decide
 * either a lambda or the real API fetcher, and read both its result and what it does to the shared
 * application variable APIHost, which they clear first. The installer tests serve files from a
 * local Python server and install them into a temporary folder, where Install depends on a
 * Download that succeeded. Server addresses and the password are set through scoped TEnvSetting
 * objects.
 */
#include "framework/data/kv_structs.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "database/kv_app_update.h"
#include "tests/support/test_files.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace app_update_test {

using namespace diops::test;

namespace {

// Gives 64 lowercase hex digits, hashing the array's whole length, so NUL bytes inside the data
// count too.
QString sha256(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// Builds an update description with one [file] block per name and digest pair; source and local
// name are the same, so nothing is renamed on installation.
QString description(const QList<std::pair<QString, QString>> &files)
{
    // The accented note makes the text differ between encodings, which is why callers that write
    // it to disk convert it with toUtf8.
    QString text = QStringLiteral("version=4.8.0.0\nnotes=Correções\n");
    // Both values go in with a single arg call, so a percent sign in a name is not taken for a
    // placeholder, and %1 fills both name lines.
    for (const auto &[name, digest] : files)
        text += QStringLiteral("[file]\nsource=%1\nlocalversion =%1\nsha256=%2\n").arg(name, digest);
    return text;
}

} // namespace

TEST(AppUpdateVersions, ComparedPartByPartAsNumbers)
{
    struct Case {
        const char *running;
        const char *latest;
        bool ok;
        bool newer;
    };
    const Case cases[] = {
        {"4.7.6.1", "4.7.10.0", true, true},
        {"4.7.10.0", "4.7.6.1", true, false},
        {"2024.5.2.9", "2024.5.2.10", true, true},
        {"2024.5.2.1", "2024.5.2.1", true, false},
        {"2024.6.0.0", "2024.5.9.9", true, false},
        {"2024.5.2.1", "2024.5.2", false, false},
        {"4.7.6.1", "4.7.6.1.5", true, false},
        {"4.7.a.1", "4.7.6.1", false, false},
        {"4.7.6.1", "4.7.x.1", false, false},
        {"4.7.6.1", "5", true, true},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves ok unwritten fails
        // the check below.
        bool ok = !c.ok;
        EXPECT_EQ(KVAppUpdate::IsNewer(QString::fromLatin1(c.running), QString::fromLatin1(c.latest), &ok), c.newer)
            << c.running << " / " << c.latest;
        EXPECT_EQ(ok, c.ok) << c.running << " / " << c.latest;
    }
}

TEST(AppUpdateVersions, ChannelPathAndNames)
{
    EXPECT_EQ(KVAppUpdate::Channel(true), QStringLiteral("B"));
    EXPECT_EQ(KVAppUpdate::Channel(false), QStringLiteral("R"));
    // A given executable name wins over the path, losing its extension and its capitals; with an
    // empty name, as in the next check, the last part of the path is used.
    EXPECT_EQ(KVAppUpdate::IdAplicativo(QStringLiteral("FOLTRA.EXE"), QStringLiteral("/opt/x/diops")),
              QStringLiteral("foltra"));
    EXPECT_EQ(KVAppUpdate::IdAplicativo(QString(), QStringLiteral("/opt/x/Diops")), QStringLiteral("diops"));
    // The base address ends in a slash here and not in the next check; both must give a single
    // slash before "app".
    EXPECT_EQ(
        KVAppUpdate::DescriptionURL(QStringLiteral("https://atualiza.exemplo.invalid/"), true, QStringLiteral("diops")),
        QStringLiteral("https://atualiza.exemplo.invalid/app/testing/diops/diops_update.inf"));
    EXPECT_EQ(
        KVAppUpdate::DescriptionURL(QStringLiteral("https://atualiza.exemplo.invalid"), false, QStringLiteral("diops")),
        QStringLiteral("https://atualiza.exemplo.invalid/app/production/diops/diops_update.inf"));
}

TEST(AppUpdateDecision, ChannelApiHostAndFailures)
{
    TEnvSetting server(KVAppUpdate::ServerSetting, QStringLiteral("https://atualiza.exemplo.invalid"));
    TEnvSetting api(KVNetSettings::APIServerAddress, QStringLiteral("https://api.exemplo.invalid"));
    TKVApplication *app = TKVApplication::GetInstance();
    // A known empty start lets the later checks tell whether Decide put the previous value back.
    app->SetVar(QStringLiteral("APIHost"), QString());
    QStringList asked;
    QString hostDuringCall;
    // Stands in for the API server: it records what it was asked and which APIHost was in force
    // during the call, since that value is gone again once Decide returns.
    auto fetcher = [&](const QString &id, const QString &channel) {
        asked << id + QLatin1Char('/') + channel;
        hostDuringCall = app->GetVar(QStringLiteral("APIHost")).toString();
        return QStringLiteral("4.7.10.0");
    };
    const KVAppUpdate::TDecision pre = KVAppUpdate::Decide(
        QStringLiteral("diops"), QStringLiteral("4.7.6.1"), true, fetcher);
    EXPECT_TRUE(pre.due);
    EXPECT_EQ(pre.descriptionURL,
              QStringLiteral("https://atualiza.exemplo.invalid/app/testing/diops/diops_update.inf"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("diops/B")});
    EXPECT_EQ(hostDuringCall, QStringLiteral("https://api.exemplo.invalid"));
    EXPECT_EQ(app->GetVar(QStringLiteral("APIHost")).toString(), QString());

    EXPECT_FALSE(KVAppUpdate::Decide(QStringLiteral("diops"), QStringLiteral("4.7.10.0"), false, fetcher).due);
    EXPECT_FALSE(KVAppUpdate::Decide(QStringLiteral("diops"), QStringLiteral("4.7.10.0.1"), false, fetcher).due);
    // An error in the fetcher must not escape Decide: it counts as no update, and APIHost is
    // restored on this path as well.
    auto failing = [](const QString &, const QString &) -> QString { throw EKVError(QStringLiteral("sem rede")); };
    EXPECT_FALSE(KVAppUpdate::Decide(QStringLiteral("diops"), QStringLiteral("4.7.6.1"), false, failing).due);
    EXPECT_EQ(app->GetVar(QStringLiteral("APIHost")).toString(), QString());
    auto empty = [](const QString &, const QString &) { return QString(); };
    EXPECT_FALSE(KVAppUpdate::Decide(QStringLiteral("diops"), QStringLiteral("4.7.6.1"), false, empty).due);
}

TEST(AppUpdateDecision, AsksTheApiServerOnTheReleaseChannel)
{
    TPythonServer api(QStringLiteral("net_http_server.py"), {});
    ASSERT_TRUE(api.ok());
    // The port is known only once the server runs, so the address is set after the server has
    // started.
    TEnvSetting address(KVNetSettings::APIServerAddress, QStringLiteral("http://127.0.0.1:%1").arg(api.port()));
    TEnvSetting server(KVAppUpdate::ServerSetting, QStringLiteral("https://atualiza.exemplo.invalid"));
    TKVApplication::GetInstance()->SetVar(QStringLiteral("APIHost"), QString());
    const auto release = KVAppUpdate::Decide(
        QStringLiteral("diops"), QStringLiteral("4.7.6.1"), false, KVAppUpdate::ApiServerFetcher());
    EXPECT_TRUE(release.due);
    EXPECT_EQ(release.latestVersion, QStringLiteral("4.8.0.0"));
    EXPECT_EQ(release.descriptionURL,
              QStringLiteral("https://atualiza.exemplo.invalid/app/production/diops/diops_update.inf"));
    // The pre-release channel has nothing published on the test server.
    EXPECT_FALSE(
        KVAppUpdate::Decide(QStringLiteral("diops"), QStringLiteral("4.7.6.1"), true, KVAppUpdate::ApiServerFetcher())
            .due);
}

TEST(AppUpdateDescription, RenamedExecutableAndMalformedEntries)
{
    // The second entry also begins with "diops", so a replacement by prefix would damage it. The
    // first ends in \r\n, to show that the line ending survives the rewrite.
    const QString text = QStringLiteral(
        "[file]\nsource=diops\nlocalversion =diops\r\n[file]\nlocalversion =diops_ajuda.so\n");
    const QString renamed = KVAppUpdate::RewriteLocalVersion(
        text, QStringLiteral("diops"), QStringLiteral("/opt/x/meu-diops"));
    EXPECT_TRUE(renamed.contains(QStringLiteral("localversion =meu-diops\r\n")));
    EXPECT_TRUE(renamed.contains(QStringLiteral("localversion =diops_ajuda.so")));
    // A name that differs only in case is not a rename, so the text comes back unchanged.
    EXPECT_EQ(KVAppUpdate::RewriteLocalVersion(text, QStringLiteral("diops"), QStringLiteral("/opt/x/DIOPS")), text);

    // Has the length and digits of a SHA-256 digest, which is enough here because parsing has no
    // file to compare it with.
    const QString digest(64, QLatin1Char('a'));
    const auto d = KVAppUpdate::ParseDescription(description({{QStringLiteral("diops"), digest}}));
    EXPECT_EQ(d.version, QStringLiteral("4.8.0.0"));
    ASSERT_EQ(d.files.size(), 1);
    EXPECT_EQ(d.files[0].target, QStringLiteral("diops"));
    // The three middle texts carry the well-formed digest, so the digest cannot be what gets them
    // refused.
    const QStringList bads{QStringLiteral("version=1\n"),
                           QStringLiteral("[file]\nsource=a\nlocalversion =../a\nsha256=") + digest,
                           QStringLiteral("[file]\nsource=../a\nlocalversion =a\nsha256=") + digest,
                           QStringLiteral("[file]\nsource=https://outro.invalid/a\nlocalversion =a\nsha256=") + digest,
                           QStringLiteral("[file]\nsource=a\nlocalversion =a\nsha256=123")};
    for (const QString &bad : bads)
        EXPECT_THROW(KVAppUpdate::ParseDescription(bad), EKVError) << bad.toStdString();
}

TEST(AppUpdater, InstallsCheckedFilesAndRefusesAMismatchedDigest)
{
    TempFolder served;
    TempFolder program;
    // The explicit length, 13 letters and spaces plus two bytes, keeps the NUL; without it the
    // array would end at "novo".
    const QByteArray novo("programa novo\x00\x01", 15);
    const QByteArray ajuda("biblioteca nova");
    WriteFile(served.file(QStringLiteral("diops")), novo);
    WriteFile(served.file(QStringLiteral("ajuda.so")), ajuda);
    WriteFile(program.file(QStringLiteral("diops")), "programa antigo");
    // Makes the old program executable, so that the check after the installation can show the new
    // file took over that permission.
    QFile::setPermissions(program.file(QStringLiteral("diops")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Only the second digest is wrong. The first file matches, so this shows that one bad entry
    // stops the whole update.
    WriteFile(
        served.file(QStringLiteral("diops_update.inf")),
        description({{QStringLiteral("diops"), sha256(novo)}, {QStringLiteral("ajuda.so"), sha256("outro conteúdo")}})
            .toUtf8());
    TPythonServer server(QStringLiteral("net_http_server.py"), {QStringLiteral("--files"), served.path()});
    ASSERT_TRUE(server.ok());
    const QString url = QStringLiteral("http://127.0.0.1:%1/files/diops_update.inf").arg(server.port());

    KVAppUpdate::TKVAppUpdater bad(QStringLiteral("diops"), program.file(QStringLiteral("diops")));
    try {
        bad.Download(url, nullptr);
        ADD_FAILURE() << "a file with another digest was accepted";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(KVAppUpdate::TextoFalhaDownload)));
        EXPECT_TRUE(e.message().contains(QStringLiteral("ajuda.so")));
    }
    // After a failed download the same object must refuse to install, leaving the old program in
    // place and the second file absent.
    EXPECT_THROW(bad.Install(program.path()), EKVError);
    EXPECT_EQ(ReadFile(program.file(QStringLiteral("diops"))), QByteArray("programa antigo"));
    EXPECT_FALSE(QFile::exists(program.file(QStringLiteral("ajuda.so"))));

    // Replaces the description under the same address, this time with both digests right; a new
    // updater then starts without the failed one's state.
    WriteFile(
        served.file(QStringLiteral("diops_update.inf")),
        description({{QStringLiteral("diops"), sha256(novo)}, {QStringLiteral("ajuda.so"), sha256(ajuda)}}).toUtf8());
    KVAppUpdate::TKVAppUpdater good(QStringLiteral("diops"), program.file(QStringLiteral("diops")));
    good.Download(url, nullptr);
    good.Install(program.path());
    EXPECT_EQ(ReadFile(program.file(QStringLiteral("diops"))), novo);
    EXPECT_EQ(ReadFile(program.file(QStringLiteral("ajuda.so"))), ajuda);
    EXPECT_TRUE(QFile::permissions(program.file(QStringLiteral("diops"))) & QFile::ExeOwner);
    // Hidden files are listed too, so a leftover under a dot name would raise the count above the
    // two installed files.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // nothing staged is left
}

TEST(AppUpdater, OnlySecureAddresses)
{
    EXPECT_TRUE(KVAppUpdate::IsAllowedURL(QStringLiteral("https://atualiza.exemplo.invalid/a.inf")));
    EXPECT_TRUE(KVAppUpdate::IsAllowedURL(QStringLiteral("http://127.0.0.1:8080/a.inf")));
    EXPECT_FALSE(KVAppUpdate::IsAllowedURL(QStringLiteral("http://atualiza.exemplo.invalid/a.inf")));
    EXPECT_FALSE(KVAppUpdate::IsAllowedURL(QStringLiteral("ftp://atualiza.exemplo.invalid/a.inf")));
    KVAppUpdate::TKVAppUpdater updater(QStringLiteral("diops"), QStringLiteral("diops"));
    EXPECT_THROW(updater.Download(QStringLiteral("http://atualiza.exemplo.invalid/a.inf"), nullptr), EKVError);

    // The update server's password goes in clear over http only straight to this machine.
    {
        // Lives only in this block, so the certificate check further down runs without a password
        // set.
        const TEnvSetting password(KVAppUpdate::PasswordSetting, QStringLiteral("senha-de-atualizacao"));
        TPythonServer proxyServer(QStringLiteral("net_http_server.py"), {});
        ASSERT_TRUE(proxyServer.ok());
        TKVProxyServerStruct proxy;
        proxy.EnableProxy = true;
        proxy.Host = QStringLiteral("127.0.0.1");
        proxy.Port = proxyServer.port();
        try {
            // The address is on this machine, which plain http allows, but the proxy stands in
            // between, so the password would not go straight there.
            updater.Download(QStringLiteral("http://127.0.0.1:9/files/diops_update.inf"), &proxy);
            ADD_FAILURE() << "the password went to the proxy";
        } catch (const EKVError &e) {
            // Compares only the end of the message, as other text may come before the reason.
            EXPECT_TRUE(e.message().endsWith(
                QStringLiteral("a senha do servidor de atualização só pode ser enviada por conexão segura (https).")))
                << e.message().toStdString();
        }
    }

    // A server whose certificate is not trusted is refused.
    TPythonServer tls(QStringLiteral("net_http_server.py"), {QStringLiteral("--tls")});
    ASSERT_TRUE(tls.ok());
    EXPECT_THROW(
        updater.Download(QStringLiteral("https://127.0.0.1:%1/files/diops_update.inf").arg(tls.port()), nullptr),
        EKVError);
}

} // namespace app_update_test
