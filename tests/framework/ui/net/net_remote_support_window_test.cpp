/*
 * Drives the remote support window as a user would: a path is typed, the button is clicked, and
 * the scripted user interface answers the questions. The tool is a small shell script that leaves
 * a marker file when it runs, so a start is seen on disk. The address and the expected SHA-256
 * come from settings placed for the length of a test. Two tests run a local HTTP server, to cover
 * a download that succeeds and one that fails.
 */
#include "framework/net/kv_net_settings.h"
#include "framework/ui/net/kv_frm_remote_support.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/ui/test_child.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

namespace net_remote_support_window_test {

using namespace diops::test;

namespace {
// The script finds its own folder through $0, so the marker lands beside the tool whatever the
// working directory is. Tests hash these same bytes for the expected digest.
const QByteArray kTool = "#!/bin/sh\necho iniciado > \"$(dirname \"$0\")/iniciado.txt\"\n";

// No execute permission is given here, so the window has to manage with a plain file. The QFile
// closes on return, which puts the content on disk before the path is used.
QString writeTool(const TempFolder &dir)
{
    const QString path = dir.file(QStringLiteral("suporte.sh"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(kTool);
    return path;
}

// The tool runs in a process of its own, so its marker appears some time after the click. The last
// check also counts a file that arrives just as the 15 seconds run out.
bool waitForFile(const QString &path)
{
    QDeadlineTimer deadline(15000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return QFile::exists(path);
}
} // namespace

TEST(RemoteSupportWindow, Texts)
{
    TKVFrmRemoteSupport dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Suporte Remoto"));
    // Widgets are looked up by object name; renaming one in the form breaks the tests that ask for
    // it.
    EXPECT_EQ(Child<QPushButton>(dialog, QStringLiteral("btnOK"))->text(), QStringLiteral("Continuar >"));
    EXPECT_EQ(Child<QLabel>(dialog, QStringLiteral("label3"))->text(), QStringLiteral("Caminho do Aplicativo"));
    EXPECT_EQ(Child<QLabel>(dialog, QStringLiteral("cxLabel1"))->text(),
              QStringLiteral("Você verá uma imagem como no EXEMPLO abaixo:"));
    EXPECT_FALSE(dialog.Proxy.EnableProxy);
}

TEST(RemoteSupportWindow, MissingToolDeclinedStaysOpenAndWritesNothing)
{
    ScriptedScope scope;
    TempFolder dir;
    TEnvSetting url(KVNetSettings::RemoteToolURL, QStringLiteral("https://127.0.0.1:9/suporte"));
    scope.ui().QueueAnswer(KVMsg::IdNo);
    TKVFrmRemoteSupport dialog;
    // Becomes null if the window is destroyed on closing, so the assertion after the click guards
    // the uses of the dialog that follow.
    const QPointer<TKVFrmRemoteSupport> open(&dialog);
    const QString path = dir.file(QStringLiteral("suporte.sh"));
    Child<QLineEdit>(dialog, QStringLiteral("edtCaminho"))->setText(path);
    Child<QPushButton>(dialog, QStringLiteral("btnOK"))->click();
    ASSERT_TRUE(open);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(scope.ui().LastText(),
              QStringLiteral("O Aplicativo de Acesso Remoto ") + path +
                  QStringLiteral(" não foi encontrado.\n\nDeseja fazer o Download ?"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(RemoteSupportWindow, CheckedToolStartsAtOnce)
{
    ScriptedScope scope;
    TempFolder dir;
    const QString tool = writeTool(dir);
    // Declared before the dialog, so the setting is in place when the window is built and outlasts
    // it.
    TEnvSetting digest(KVNetSettings::RemoteToolSHA256,
                       QString::fromLatin1(QCryptographicHash::hash(kTool, QCryptographicHash::Sha256).toHex()));
    TKVFrmRemoteSupport dialog;
    Child<QLineEdit>(dialog, QStringLiteral("edtCaminho"))->setText(tool);
    Child<QPushButton>(dialog, QStringLiteral("btnOK"))->click();
    // With a matching digest there is neither a question nor an error; the click alone starts the
    // tool.
    EXPECT_TRUE(scope.ui().History().empty());
    EXPECT_TRUE(waitForFile(dir.file(QStringLiteral("iniciado.txt"))));
}

TEST(RemoteSupportWindow, UncheckedToolIsNotStarted)
{
    ScriptedScope scope;
    TempFolder dir;
    const QString tool = writeTool(dir);
    // A SHA-256 in hex has 64 digits, so this value cannot match the content of a file.
    TEnvSetting digest(KVNetSettings::RemoteToolSHA256, QStringLiteral("00"));
    TKVFrmRemoteSupport dialog;
    Child<QLineEdit>(dialog, QStringLiteral("edtCaminho"))->setText(tool);
    Child<QPushButton>(dialog, QStringLiteral("btnOK"))->click();
    ASSERT_EQ(scope.ui().History().size(), 1u);
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Erro"));
    EXPECT_TRUE(scope.ui().LastText().contains(tool));
    EXPECT_TRUE(QFile::exists(tool)); // a file the user had is left where it was
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("iniciado.txt"))));
}

TEST(RemoteSupportWindow, MissingToolIsDownloadedCheckedAndStarted)
{
    ScriptedScope scope;
    TempFolder served;
    TempFolder dir;
    {
        // The inner block closes the file, so the full content is on disk before the server offers
        // it.
        QFile f(served.file(QStringLiteral("suporte.sh")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTool);
    }
    diops::test::TPythonServer server(QStringLiteral("net_http_server.py"), {QStringLiteral("--files"), served.path()});
    ASSERT_TRUE(server.ok());
    // The port is known only once the server runs, so the address is built after the check that it
    // started.
    TEnvSetting url(KVNetSettings::RemoteToolURL,
                    QStringLiteral("http://127.0.0.1:%1/files/suporte.sh").arg(server.port()));
    TEnvSetting digest(KVNetSettings::RemoteToolSHA256,
                       QString::fromLatin1(QCryptographicHash::hash(kTool, QCryptographicHash::Sha256).toHex()));
    scope.ui().QueueAnswer(KVMsg::IdYes);
    TKVFrmRemoteSupport dialog;
    Child<QLineEdit>(dialog, QStringLiteral("edtCaminho"))->setText(dir.file(QStringLiteral("suporte.sh")));
    Child<QPushButton>(dialog, QStringLiteral("btnOK"))->click();
    ASSERT_EQ(scope.ui().History().size(), 1u); // only the question
    EXPECT_TRUE(waitForFile(dir.file(QStringLiteral("iniciado.txt"))));
}

TEST(RemoteSupportWindow, FailedDownloadShowsErrorAndLeavesNoFile)
{
    ScriptedScope scope;
    TempFolder served;
    TempFolder dir;
    diops::test::TPythonServer server(QStringLiteral("net_http_server.py"), {QStringLiteral("--files"), served.path()});
    ASSERT_TRUE(server.ok());
    // The served folder is empty, so the request reaches the server and fails there.
    TEnvSetting url(KVNetSettings::RemoteToolURL,
                    QStringLiteral("http://127.0.0.1:%1/files/ausente.sh").arg(server.port()));
    TEnvSetting digest(KVNetSettings::RemoteToolSHA256, QStringLiteral("00"));
    scope.ui().QueueAnswer(KVMsg::IdYes);
    TKVFrmRemoteSupport dialog;
    const QString path = dir.file(QStringLiteral("suporte.sh"));
    Child<QLineEdit>(dialog, QStringLiteral("edtCaminho"))->setText(path);
    Child<QPushButton>(dialog, QStringLiteral("btnOK"))->click();
    // The question about downloading comes first and the error second; the error is therefore the
    // last entry.
    ASSERT_EQ(scope.ui().History().size(), 2u);
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Erro"));
    EXPECT_TRUE(scope.ui().LastText().startsWith(QStringLiteral("Ocorreu um erro durante o download: ")));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace net_remote_support_window_test
