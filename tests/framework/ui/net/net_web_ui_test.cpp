/*
 * Covers what the user sees when the desktop has no program for a request: an address that cannot
 * be opened, and a calculator that is missing, found or wrongly configured. The scripted user
 * interface collects the messages, so their count tells whether a start went quietly. PATH, the
 * calculator setting and the service for opening addresses belong to the process, and the tests
 * put them back.
 */
#include "framework/net/kv_web.h"
#include "framework/system/framework_services.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/net/kv_web_ui.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_widgets.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace net_web_ui_test {

using namespace diops::test;

namespace {

// PATH for the test's scope.
class PathScope {
public:
    // The change reaches the whole process and the programs it starts, so the old value is kept
    // and restored on leaving the scope.
    explicit PathScope(const QString &path) : m_old(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathScope() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

} // namespace

TEST(WebWindows, AnAddressTheDesktopCannotOpenIsReportedInPortuguese)
{
    ScriptedScope scope;
    KVWebUI::Install();
    // The headless platform has no browser to hand the address to.
    TKVWeb::OpenURL(QStringLiteral("https://ajuda.exemplo.invalid/"));
    ASSERT_EQ(scope.ui().History().size(), 1u);
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Navegador não encontrado"));
    EXPECT_TRUE(scope.ui().LastText().contains(QStringLiteral("https://ajuda.exemplo.invalid/")));
    // Takes back what Install registered, so later tests in this process do not go through it.
    KVServiceRegistry::Unregister(KVFrameworkServices::OpenURL);
}

TEST(WebWindows, CalculatorIsFoundOnThePathOrAClearMessageIsShown)
{
    ScriptedScope scope;
    diops::test::TempFolder bin;
    KVWindows::SetCalculatorProgram(QString());
    {
        // PATH is now one empty folder, which keeps a calculator installed on the machine from
        // being found.
        const PathScope path(bin.path());
        EXPECT_EQ(KVWindows::FindCalculator(), QString());
        KVWindows::ShowCalculator();
        ASSERT_EQ(scope.ui().History().size(), 1u);
        EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Calculadora"));
        EXPECT_TRUE(scope.ui().LastText().startsWith(QStringLiteral("Nenhuma calculadora foi encontrada")));

        // A calculator on the path is started, with no message.
        const QString marker = bin.file(QStringLiteral("iniciada"));
        QFile script(bin.file(QStringLiteral("xcalc")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\n: > '") + marker.toLocal8Bit() + "'\n"); // no other program on this PATH
        // Linux refuses to run a script's file while it is still open for writing; closing also
        // flushes the content.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(KVWindows::FindCalculator(), bin.file(QStringLiteral("xcalc")));
        KVWindows::ShowCalculator();
        QElapsedTimer waited;
        waited.start();
        // The calculator is a separate process, so its marker is waited for, up to ten seconds.
        while (!QFile::exists(marker) && waited.elapsed() < 10000)
            QThread::msleep(20);
        EXPECT_TRUE(QFile::exists(marker));
        EXPECT_EQ(scope.ui().History().size(), 1u);

        // A configured program that does not exist is reported too.
        KVWindows::SetCalculatorProgram(bin.file(QStringLiteral("inexistente")));
        // The xcalc script is still on the PATH, so the second message shows that a configured
        // program is not quietly replaced by one found there.
        KVWindows::ShowCalculator();
        EXPECT_EQ(scope.ui().History().size(), 2u);
    }
    KVWindows::SetCalculatorProgram(QString());
}

} // namespace net_web_ui_test
