/*
 * Runs TKVFBEFix's compact and repair against real database files in a temporary folder. Each test
 * starts with a fresh product database open as the default connection, hands that connection to
 * the fixer and then checks the result, the log, the file and the connection state. Row contents
 * are compared through table dumps taken before and after, with the connection closed around each
 * dump. The tool paths are static, shared by all instances, so teardown puts them back.
 */
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "shell/database/kv_backup.h"
#include "shell/database/kv_data_fbe_fix.h"
#include "tests/shell/backup_test_database.h"
#include "tests/support/test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace diops::test;

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Maintenance : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateProductDatabase(m_db);
        m_conn = OpenAsDefault(m_db);
    }
    void TearDown() override
    {
        // Static paths outlive the test; without this reset, the missing-tool test would leave
        // later ones pointing at files that do not exist.
        TKVFBEFix::SetGBakPath(QStringLiteral("/usr/bin/gbak"));
        TKVFBEFix::SetGFixPath(QStringLiteral("/usr/bin/gfix"));
        CloseDefault();
    }
    // Many rows, most of them deleted again: the file keeps the space until rebuilt.
    void fillAndDelete()
    {
        {
            auto block = KVData::CreateQuery(m_conn);
            // The colons in the block mark its own variable i, not query parameters, so parameter
            // parsing is switched off.
            block->ParamCheck = false;
            block->SQL = QStringList{QStringLiteral(
                "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN "
                "WHILE (i < 20000) DO BEGIN "
                "INSERT INTO BALANCETETMP (BALANCETETMPID, CONTA, DESCRICAO) "
                "VALUES (:i, 'C' || :i, 'conta de teste com uma descrição bem longa para ocupar espaço ' || :i); "
                "i = i + 1; END END")};
            block->ExecSQL();
        } // the engine commits the block's own transaction when the query goes
        // Ids run from 0 to 19999, so deleting from 100 up leaves ids 0 to 99, the 100 rows
        // counted below.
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
    m_conn->Close();
    const auto rows = DumpTables(m_db);
    ASSERT_EQ(rows.value(QStringLiteral("BALANCETETMP")).size(), 100);
    const qint64 before = QFileInfo(m_db).size();
    // Reopened after the dump and the size are taken, so that Compactar meets the database in use.
    m_conn->Open();

    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    // The blanks around the path check that it is still accepted and matched to the open database.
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

TEST_F(Maintenance, CompactOfAnotherFileLeavesTheConnectionOpen)
{
    const QString other = m_folder.file(QStringLiteral("outro.foltrad"));
    CreateProductDatabase(other);
    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    ASSERT_TRUE(fix.Compactar(other));
    EXPECT_TRUE(m_conn->Connected());
    // A real query shows that the connection still works, beyond its Connected flag.
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("SELECT APPKEY FROM DBINFO")), QStringLiteral("foltra"));
}

TEST_F(Maintenance, RepairOfAGoodDatabaseKeepsItsRows)
{
    fillAndDelete();
    m_conn->Close();
    const auto rows = DumpTables(m_db);
    m_conn->Open();
    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    // Unlike the compact test, no size is compared here: repair has to keep the rows and leave the
    // connection open.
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
    const QByteArray original = bytesOf(broken);

    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    EXPECT_FALSE(fix.Reparar(broken));
    EXPECT_FALSE(fix.GetLog().trimmed().isEmpty());
    EXPECT_EQ(bytesOf(broken), original);
    EXPECT_FALSE(fix.Compactar(broken));
    EXPECT_TRUE(fix.GetLog().contains(QStringLiteral("ERROR")));
    EXPECT_EQ(bytesOf(broken), original);
    EXPECT_TRUE(m_conn->Connected());
    // The two entries are the fixture's database and the broken file; a third would be a leftover
    // of a failed run.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(Maintenance, MissingToolIsReportedAndNothingIsClosed)
{
    // Both paths point into the temporary folder, where no such files exist.
    TKVFBEFix::SetGBakPath(m_folder.file(QStringLiteral("gbak")));
    TKVFBEFix::SetGFixPath(m_folder.file(QStringLiteral("gfix")));
    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    struct Case {
        bool compact;
        const char *text;
    };
    for (const Case &c : {Case{true, "Não é possível efetuar essa operação pois você nao possui o arquivo GBak.exe"},
                          Case{false, "Não é possível efetuar essa operação pois você nao possui o arquivo GFix.exe"}}) {
        try {
            c.compact ? fix.Compactar(m_db) : fix.Reparar(m_db);
            // Reached when no exception came, so a silent return fails the case as well.
            ADD_FAILURE() << "no error";
        } catch (const EKVError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.text));
        }
        EXPECT_TRUE(m_conn->Connected());
    }
}

} // namespace
