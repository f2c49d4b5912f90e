/*
 * Tests compacting, repairing and validating Firebird files through the external tools gbak and
 * gfix. The fixture keeps a template database open as the default connection, and most tests hand
 * that connection to a TKVFBEFix, since work on the open file has to close it and connect again.
 * They then look at the result, the log, the rows, the files left in the folder and whether the
 * connection is open. One test needs no database and checks only how a validation report is read.
 */
#include "framework/data/kv_data.h"
#include "framework/data/kv_database_lock.h"
#include "framework/system/kv_exception.h"
#include "database/kv_backup.h"
#include "database/kv_data_fbe_fix.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace maintenance_test {

namespace {

using namespace diops::test;

class Maintenance : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(m_db, TDatabaseContent::Template);
        m_conn = OpenAsDefault(m_db);
    }
    void TearDown() override
    {
        // The paths are static and shared by all tests, so one that points them elsewhere must not
        // affect the next.
        TKVFBEFix::SetGBakPath(QStringLiteral("/usr/bin/gbak"));
        TKVFBEFix::SetGFixPath(QStringLiteral("/usr/bin/gfix"));
        CloseDefault();
    }
    // Many rows, most of them deleted again: the file keeps the space until rebuilt.
    void fillAndDelete()
    {
        // Of the 20000 rows only those with keys below 100 stay, which gives the 100 counted at
        // the end.
        FillBalanceteTmp(
            m_conn, 20000, QStringLiteral("conta de teste com uma descrição bem longa para ocupar espaço"));
        Exec(m_conn, {QStringLiteral("DELETE FROM BALANCETETMP WHERE BALANCETETMPID >= 100")});
        ASSERT_EQ(Scalar(m_conn, QStringLiteral("SELECT COUNT(*) FROM BALANCETETMP")), QStringLiteral("100"));
    }
    TempFolder m_folder;
    QString m_db;
    TKVConnection *m_conn = nullptr;
};

TEST_F(Maintenance, CompactOfTheOpenDatabaseShrinksItKeepsEveryRowAndReconnects)
{
    fillAndDelete();
    // Rows and size are taken with the connection closed. It is opened again afterwards because
    // Compactar has to be tested on a database in use.
    m_conn->Close();
    const auto rows = DumpTables(m_db);
    ASSERT_EQ(rows.value(QStringLiteral("BALANCETETMP")).size(), 100);
    const qint64 before = QFileInfo(m_db).size();
    m_conn->Open();

    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    // The blanks around the path must not keep Compactar from finding the file or from seeing that
    // it is the connected one.
    ASSERT_TRUE(fix.Compactar(QStringLiteral(" ") + m_db + QStringLiteral(" "))) << fix.GetLog().toStdString();
    EXPECT_TRUE(m_conn->Connected());
    EXPECT_LT(QFileInfo(m_db).size(), before);
    EXPECT_TRUE(fix.GetLog().contains(QStringLiteral("gbak")));
    EXPECT_FALSE(fix.GetLog().contains(QStringLiteral("error")));
    m_conn->Close();
    EXPECT_EQ(DumpTables(m_db), rows);
    EXPECT_TRUE(TKVBackup::IsProductDatabase(m_db));
    // Nothing left beside the database.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("dados.foltrad")});
}

TEST_F(Maintenance, CompactedAndRepairedFilesKeepThePermissionsOfTheDatabase)
{
    // The mask drops the file type and keeps the permission bits. If the file cannot be read the
    // result is 0, which equals neither mode tested.
    auto modeOf = [](const QString &path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(0);
    };
    // Under this mask a new file gets no rights for group and others. A rebuilt file that merely
    // kept its default mode would show 0600 at most, not 0644 or 0664.
    const mode_t previousMask = ::umask(077);
    for (mode_t mode : {mode_t(0644), mode_t(0664)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(m_db).constData(), mode), 0);
        TKVFBEFix fix;
        fix.SetDBConnection(m_conn);
        ASSERT_TRUE(fix.Compactar(m_db)) << fix.GetLog().toStdString();
        EXPECT_EQ(modeOf(m_db), mode);
        ASSERT_TRUE(fix.Reparar(m_db)) << fix.GetLog().toStdString();
        EXPECT_EQ(modeOf(m_db), mode);
        EXPECT_TRUE(m_conn->Connected());
    }
    ::umask(previousMask);
}

TEST_F(Maintenance, CompactOfAnotherFileLeavesTheConnectionOpen)
{
    const QString other = m_folder.file(QStringLiteral("outro.foltrad"));
    CreateDatabase(other, TDatabaseContent::Template);
    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    // The connection given to the object belongs to m_db, so work on another file has no reason to
    // close it.
    ASSERT_TRUE(fix.Compactar(other));
    EXPECT_TRUE(m_conn->Connected());
    // A query shows that the connection still works, beyond what Connected() reports.
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("SELECT APPKEY FROM DBINFO")), QStringLiteral("foltra"));
}

TEST_F(Maintenance, RepairOfAGoodDatabaseKeepsItsRows)
{
    fillAndDelete();
    m_conn->Close();
    // Taken while closed, as the dump after the repair is, so both show the file in the same
    // state.
    const auto rows = DumpTables(m_db);
    m_conn->Open();
    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    ASSERT_TRUE(fix.Reparar(m_db)) << fix.GetLog().toStdString();
    EXPECT_TRUE(m_conn->Connected());
    m_conn->Close();
    EXPECT_EQ(DumpTables(m_db), rows);
}

TEST_F(Maintenance, FailingToolIsReportedAsFailureAndTheFileStaysAsItWas)
{
    // Not a database: both tools end with an error status.
    const QString broken = m_folder.file(QStringLiteral("quebrado.foltrad"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\x11'));
    f.close();
    const QByteArray original = ReadFile(broken);

    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    // A tool that runs and fails gives false and a log; the missing tool in the last test gives an
    // exception instead.
    EXPECT_FALSE(fix.Reparar(broken));
    EXPECT_FALSE(fix.GetLog().trimmed().isEmpty());
    EXPECT_EQ(ReadFile(broken), original);
    EXPECT_FALSE(fix.Compactar(broken));
    EXPECT_TRUE(fix.GetLog().contains(QStringLiteral("ERROR")));
    EXPECT_EQ(ReadFile(broken), original);
    EXPECT_TRUE(m_conn->Connected());
    // Nothing of the failed work is left: beside the two files only the open database's
    // own lock file, there while it is open.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QFileInfo(KVDatabaseLock::LockFileName(m_db)).fileName(),
                           QStringLiteral("dados.foltrad"),
                           QStringLiteral("quebrado.foltrad")}));
}

TEST_F(Maintenance, ValidationFindsADamagedPageAndChangesNothing)
{
    const QString damaged = m_folder.file(QStringLiteral("danificado.foltrad"));
    CreateDamagedDatabase(damaged);
    // m_conn is taken again after the damaged file was made, so that the object gets the
    // connection that is now the default.
    m_conn = OpenAsDefault(m_db);
    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    EXPECT_FALSE(fix.Validar(damaged));
    const QString report = fix.GetLog();
    EXPECT_TRUE(report.contains(QStringLiteral("errors"))) << report.toStdString();
    // Nothing was mended: the same damage is found again. The header's bytes change at
    // every attachment, so the file is not compared.
    EXPECT_FALSE(fix.Validar(damaged));
    // An equal report means that the first run left the damage as it found it.
    EXPECT_EQ(fix.GetLog(), report);
    EXPECT_TRUE(m_conn->Connected());
    m_conn->Close();
    // A sound database gives true, so the false above is not simply the answer for every file.
    EXPECT_TRUE(fix.Validar(m_db)) << fix.GetLog().toStdString();
}

TEST(MaintenanceValidation, OnlyErrorsOfTheReportCount)
{
    struct Case {
        const char *report;
        bool errors;
    };
    // What counts is a line of errors with a number above 0. The word "errors" in the heading is
    // not enough, and warnings do not count however many there are: 1850 of them still give false,
    // while 3 errors beside 12 warnings give true.
    for (const Case &c : {Case{"", false},
                          Case{"Summary of validation errors\n\tNumber of data page errors\t: 1\n", true},
                          Case{"Summary of validation errors\n\tNumber of record level errors\t: 3\n"
                               "\tNumber of database page warnings\t: 12\n",
                               true},
                          // What an engine killed during a large insert leaves: orphan pages.
                          Case{"Summary of validation errors\n\tNumber of index page warnings\t: 1\n"
                               "\tNumber of database page warnings\t: 1850\n",
                               false},
                          Case{"Number of data page errors\t: 0\n", false}}) {
        EXPECT_EQ(TKVFBEFix::ValidacaoTemErros(QString::fromLatin1(c.report)), c.errors) << c.report;
    }
}

TEST_F(Maintenance, MissingToolIsReportedAndNothingIsClosed)
{
    // Nothing was created under these names in the temporary folder, so both tools are missing.
    TKVFBEFix::SetGBakPath(m_folder.file(QStringLiteral("gbak")));
    TKVFBEFix::SetGFixPath(m_folder.file(QStringLiteral("gfix")));
    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    struct Case {
        bool compact;
        const char *text;
    };
    for (const Case &c :
         {Case{true, "Não é possível efetuar essa operação pois você nao possui o arquivo GBak.exe"},
          Case{false, "Não é possível efetuar essa operação pois você nao possui o arquivo GFix.exe"}}) {
        try {
            // Each case must end in the exception for its own tool, gbak for compacting and gfix
            // for repairing.
            c.compact ? fix.Compactar(m_db) : fix.Reparar(m_db);
            ADD_FAILURE() << "no error";
        } catch (const EKVError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.text));
        }
        // The tool has to be looked for before the connection is closed, or the user would lose it
        // for work that never starts.
        EXPECT_TRUE(m_conn->Connected());
    }
}

} // namespace

} // namespace maintenance_test
