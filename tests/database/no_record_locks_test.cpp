// A database on a file system without record locks (an NFS share without its lock
// service): the lock beside the file cannot be had, so the program says so once it is
// open and the user still works on it (open, backup, restore, compaction), with the
// engine's lock on the file still keeping every other program out.
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_database_lock.h"
#include "framework/system/kv_exception.h"
#include "database/kv_backup.h"
#include "database/kv_data_fbe_fix.h"
#include "database/zq_database_choice.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>

namespace no_record_locks_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

int semTravas(int, int, struct flock *)
{
    errno = ENOLCK;
    return -1;
}

class SemTravas : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(u"dados.foltrad"_s);
        CreateDatabase(m_db, TDatabaseContent::Template);
        Exec(OpenAsDefault(m_db),
             {u"INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP) VALUES ('123456', 'S', 7)"_s});
        CloseDefault();
        KVDatabaseLock::SetChamadaTrava(&semTravas);
    }
    void TearDown() override
    {
        CloseDefault();
        KVDatabaseLock::SetChamadaTrava(nullptr);
    }
    TempFolder m_folder;
    QString m_db;
};

} // namespace

TEST_F(SemTravas, TheDatabaseOpensWithTheTruthSaidAndEveryMaintenanceWorks)
{
    TKVConnection *conn = OpenAsDefault(m_db);
    ASSERT_TRUE(conn->Connected());
    const QString aviso = conn->AvisoDeUso();
    EXPECT_TRUE(aviso.startsWith(u"A pasta do banco de dados \""_s + m_db +
                                 u"\" está em um sistema de arquivos que não permite travas de registro"_s))
        << aviso.toStdString();
    // Never the text of a maintenance that nobody runs.
    EXPECT_FALSE(aviso.contains(u"está sendo restaurado"_s));
    EXPECT_FALSE(ZQDatabaseChoice::InUseByAnotherCopy(m_db));

    const QString backup = m_folder.file(u"copia.foltrak"_s);
    ASSERT_TRUE(TKVBackup(m_db, backup).Backup());
    conn = OpenAsDefault(m_db);
    Exec(conn, {u"UPDATE BACKUPCONFIG SET DIASBACKUP = 30"_s});
    ASSERT_TRUE(TKVBackup(backup, m_db).Restore());
    EXPECT_EQ(Scalar(OpenAsDefault(m_db), u"SELECT DIASBACKUP FROM BACKUPCONFIG"_s), u"7"_s);
    CloseDefault();
    TKVFBEFix fix;
    EXPECT_TRUE(fix.Compactar(m_db)) << fix.GetLog().toStdString();
    EXPECT_EQ(DumpTables(m_db).value(u"BACKUPCONFIG"_s).size(), 1);
}

TEST_F(SemTravas, AnotherProgramOnTheFileStillStopsAMaintenanceNamingIt)
{
    const OtherEngineProcess outro(m_db);
    ASSERT_TRUE(outro.holding());
    const QByteArray antes = DigestOf(m_db);
    const QString backup = m_folder.file(u"copia.foltrak"_s);
    try {
        TKVBackup(m_db, backup).Backup();
        ADD_FAILURE() << "backed up under another program";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().contains(u"\" está aberto em: o programa \""_s)) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_EQ(DigestOf(m_db), antes);
}

} // namespace no_record_locks_test
