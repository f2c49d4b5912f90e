/*
 * Tests the checks a remote support tool must pass before it is kept: a configured SHA-256 digest,
 * or a detached signature verified with a publisher key. TEnvSetting supplies those settings for
 * the length of a scope, so their order and lifetime decide which check applies. Signatures are
 * made by running the openssl program, which has to be installed, and the download test serves the
 * tool from a local HTTP server.
 */
#include "framework/net/kv_net_settings.h"
#include "framework/net/kv_remote_support.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_files.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace net_remote_support_test {

using namespace diops::test;

namespace {
// Gives lowercase hex; the digest test turns it to upper case to show that case does not matter in
// the comparison.
QString sha256Of(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// False also covers a program that cannot be started or that runs for more than 30 seconds.
bool openssl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// A publisher key pair and the detached signature of file, made with openssl.
QString signWithNewKey(const TempFolder &dir, const QString &file)
{
    const QString key = dir.file(QStringLiteral("editor.key"));
    const QString pub = dir.file(QStringLiteral("editor.pub"));
    // EXPECT is used here because the fatal ASSERT macros work only in functions that return void.
    EXPECT_TRUE(openssl({QStringLiteral("genpkey"),
                         QStringLiteral("-algorithm"),
                         QStringLiteral("RSA"),
                         QStringLiteral("-pkeyopt"),
                         QStringLiteral("rsa_keygen_bits:2048"),
                         QStringLiteral("-out"),
                         key}));
    EXPECT_TRUE(openssl(
        {QStringLiteral("pkey"), QStringLiteral("-in"), key, QStringLiteral("-pubout"), QStringLiteral("-out"), pub}));
    // The signature goes beside the tool under the same name plus .sig, where the check looks for
    // it.
    EXPECT_TRUE(openssl({QStringLiteral("dgst"),
                         QStringLiteral("-sha256"),
                         QStringLiteral("-sign"),
                         key,
                         QStringLiteral("-out"),
                         file + QStringLiteral(".sig"),
                         file}));
    // The setting takes the path of the public key file, not its text.
    return pub;
}

// An empty result means that CheckTool accepted the file.
QString checkError(const QString &path)
{
    try {
        KVRemoteSupport::CheckTool(path);
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}
} // namespace

TEST(RemoteSupportTool, DigestCheck)
{
    TempFolder dir;
    const QString tool = dir.file(QStringLiteral("suporte"));
    WriteFile(tool, "#!/bin/sh\nexit 0\n");
    EXPECT_TRUE(checkError(tool).contains(QStringLiteral("não está configurada"))); // nothing to check against
    {
        // Limited to this block, so the matching digest is unset before the wrong one is set
        // below.
        TEnvSetting digest(KVNetSettings::RemoteToolSHA256, sha256Of("#!/bin/sh\nexit 0\n").toUpper());
        EXPECT_EQ(checkError(tool), QString());
    }
    TEnvSetting digest(KVNetSettings::RemoteToolSHA256, sha256Of("outro"));
    TEnvSetting publisher(KVNetSettings::RemoteToolPublisher, QStringLiteral("Fornecedor Exemplo"));
    const QString message = checkError(tool);
    EXPECT_TRUE(message.contains(tool)) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("Fornecedor Exemplo")));
}

TEST(RemoteSupportTool, DetachedSignatureCheck)
{
    TempFolder dir;
    const QString tool = dir.file(QStringLiteral("suporte"));
    WriteFile(tool, "#!/bin/sh\nexit 0\n");
    // The signature is made while the setting is built, before the first check, and covers the
    // content as written above.
    TEnvSetting key(KVNetSettings::RemoteToolPublisherKey, signWithNewKey(dir, tool));
    EXPECT_EQ(checkError(tool), QString());
    WriteFile(tool, "#!/bin/sh\nexit 1\n"); // altered after signing
    EXPECT_TRUE(checkError(tool).contains(QStringLiteral("assinatura digital válida")));
    // With a key configured, a missing signature is a refusal and not a skipped check.
    QFile::remove(tool + QStringLiteral(".sig"));
    EXPECT_FALSE(checkError(tool).isEmpty());
}

TEST(RemoteSupportTool, DownloadKeepsOnlyACheckedFile)
{
    TempFolder served;
    TempFolder local;
    const QString source = served.file(QStringLiteral("suporte"));
    WriteFile(source, "#!/bin/sh\nexit 0\n");
    // The tool and its .sig both lie in the served folder, so the download can fetch the pair.
    TEnvSetting key(KVNetSettings::RemoteToolPublisherKey, signWithNewKey(served, source));
    TPythonServer server(QStringLiteral("net_http_server.py"), {QStringLiteral("--files"), served.path()});
    ASSERT_TRUE(server.ok());
    TEnvSetting url(KVNetSettings::RemoteToolURL,
                    QStringLiteral("http://127.0.0.1:%1/files/suporte").arg(server.port()));
    // The folder sub does not exist yet, so DownloadTool has to create it.
    const QString target = local.file(QStringLiteral("sub/suporte"));
    KVRemoteSupport::DownloadTool(target, nullptr);
    EXPECT_TRUE(QFile::exists(target));

    // The key setting is still active and the signature still matches, so this shows that a wrong
    // digest alone is enough to refuse the tool.
    TEnvSetting digest(KVNetSettings::RemoteToolSHA256, sha256Of("outro"));
    // Removes the result of the first download; otherwise the check for a leftover file below
    // would find it.
    QFile::remove(target);
    EXPECT_THROW(KVRemoteSupport::DownloadTool(target, nullptr), EKVError);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".sig")));
}

} // namespace net_remote_support_test
