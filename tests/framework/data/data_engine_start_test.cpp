#include "framework/data/kv_data_engine.h"
#include "database/foltra_db_template.h"
#include "framework/data/kv_data_connection.h"
#include "tests/support/test_database.h"

#include "diops_engine_icu.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <csignal>
#include <dlfcn.h>
#include <string>

#include <gtest/gtest.h>

namespace data_engine_start_test {

using namespace diops::test;

namespace {

void ownHandler(int) {}

// TMPDIR names another folder for the object's lifetime.
class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const QString &folder)
        : m_old(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderSetting()
    {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace

// The start opens its scratch database in the temporary folder: nothing is left behind.
TEST(EngineStart, LeavesNothingInTheTemporaryFolder)
{
    const TempFolder folder;
    int asked = 0;
    {
        const TemporaryFolderSetting setting(folder.path());
        TKVDataEngine::Start([&asked] {
            ++asked;
            return FOLTRADBTemplate::ScratchBytes();
        });
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// The ICU the engine loads at its first database is loaded by the start.
TEST(EngineStart, LoadsTheEnginesIcu)
{
    TKVDataEngine::Start();
    const std::string version = DIOPS_ICU_VERSION;
    ASSERT_FALSE(version.empty()) << "no ICU was found when the tree was configured";
    const std::string library = std::string(DIOPS_ICU_FOLDER) + "/libicuuc.so." + version.substr(0, version.find('.'));
    EXPECT_NE(dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr) << library;
}

// The engine puts in its own SIGTERM handler when it starts: one put in after the start
// is still there once a database has been opened.
TEST(EngineStart, HandlerPutInAfterTheStartStays)
{
    TKVDataEngineStart start;
    start.Wait();
    struct sigaction own {};
    own.sa_handler = ownHandler;
    sigemptyset(&own.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGTERM, &own, &previous), 0);
    {
        const TestDatabase db{TDatabaseContent::Template};
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), QStringLiteral("1"));
    }
    struct sigaction now {};
    sigaction(SIGTERM, &previous, &now);
    EXPECT_EQ(now.sa_handler, &ownHandler);
}

// Waiting again, or for a start in a process whose engine already runs, returns at once.
TEST(EngineStart, WaitsMoreThanOnce)
{
    TKVDataEngineStart start;
    start.Wait();
    start.Wait();
    const TestDatabase db{TDatabaseContent::Template};
    EXPECT_TRUE(db.connection()->Connected());
}

} // namespace data_engine_start_test
