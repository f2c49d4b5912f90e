/*
 * Checks the program's folder, line breaks, environment variables, running another program and the
 * error for an absent resource. The run tests start /bin/sh, so they need a Unix-like system.
 */
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace system_environment_test {

TEST(Environment, FoldersLineBreaksAndVariables)
{
    const QString dir = KVEnvironment::GetAppDirectory(false);
    EXPECT_FALSE(dir.endsWith('/'));
    EXPECT_EQ(KVEnvironment::GetAppDirectory(true), dir + '/');
    EXPECT_EQ(dir, QCoreApplication::applicationDirPath());
    // The line break is CR LF whatever the platform, repeated as many times as asked; zero gives
    // an empty text.
    EXPECT_EQ(KVEnvironment::NewLine(2), QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(KVEnvironment::NewLine(0), QString());
    EXPECT_EQ(KVEnvironment::NewLine(), QStringLiteral("\r\n"));
    // This changes the environment of the test process itself, so the value remains for tests that
    // run after it.
    KVEnvironment::SetEnvironmentVar("DIOPS_TEST_VAR", QStringLiteral("valor"));
    EXPECT_EQ(KVEnvironment::GetEnvironmentVariable("DIOPS_TEST_VAR"), QStringLiteral("valor"));
    EXPECT_EQ(KVEnvironment::GetEnvironmentVariable("DIOPS_TEST_VAR_UNSET"), QString());
    EXPECT_FALSE(KVEnvironment::GetWinUserName().isEmpty());
}

TEST(Environment, RunAndWaitReportsTheOutcome)
{
    diops::test::TempFolder t;
    const auto ok = KVEnvironment::RunAndWaitShell("/bin/sh", {"-c", "exit 0"});
    EXPECT_TRUE(ok.Succeeded());
    const auto bad = KVEnvironment::RunAndWaitShell("/bin/sh", {"-c", "exit 3"});
    // Started and the exit code are separate answers: a program that ran and ended with 3 was
    // started but did not succeed.
    EXPECT_TRUE(bad.Started);
    EXPECT_EQ(bad.ExitCode, 3);
    EXPECT_FALSE(bad.Succeeded());
    // The folder is new and empty, so the path surely names no program.
    const auto missing = KVEnvironment::RunAndWaitShell(t.file("no-such-program"), {});
    EXPECT_FALSE(missing.Started);
    EXPECT_FALSE(missing.ErrorText.isEmpty());
}

TEST(Resource, MissingResourceIsNamed)
{
    diops::test::TempFolder t;
    try {
        KVResource::Extract("NO_SUCH_RESOURCE", t.file("x"));
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível extrair o recurso NO_SUCH_RESOURCE\r\n")));
    }
}

} // namespace system_environment_test
