// A database reached through a symbolic link (a file on a share, linked from the user's
// folder): a restore, a compaction, a repair or a new database onto the link replaces
// the file the link leads to, with its work files beside that file, and the link stays a
// link. Nothing is left beside either.
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_exception.h"
#include "database/foltra_db_template.h"
#include "database/kv_backup.h"
#include "database/kv_data_fbe_fix.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace database_link_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

QStringList entradasDe(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

int linhas(const QString &db) { return DumpTables(db).value(u"BACKUPCONFIG"_s).size(); }

class DatabaseLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_real = m_compartilhada.file(u"dados.foltrad"_s);
        m_link = m_casa.file(u"dados.foltrad"_s);
        CreateDatabase(m_real, TDatabaseContent::Template);
        ASSERT_EQ(::symlink(QFile::encodeName(m_real).constData(), QFile::encodeName(m_link).constData()), 0);
        // The program opens the name the user chose: the link.
        m_conn = OpenAsDefault(m_link);
        Exec(m_conn, {u"INSERT INTO BACKUPCONFIG (OPERADORAID, DIASBACKUP) VALUES ('111111', 1)"_s});
    }
    void TearDown() override { CloseDefault(); }
    // The link still leads to the file on the share, and neither folder holds anything else.
    void linkIntacto() const
    {
        EXPECT_TRUE(QFileInfo(m_link).isSymLink());
        EXPECT_EQ(QFileInfo(m_link).symLinkTarget(), m_real);
        EXPECT_TRUE(QFileInfo(m_real).isFile() && !QFileInfo(m_real).isSymLink());
        EXPECT_EQ(entradasDe(m_casa.path()), QStringList{u"dados.foltrad"_s});
        EXPECT_EQ(entradasDe(m_compartilhada.path()), QStringList{u"dados.foltrad"_s});
    }
    TempFolder m_casa;
    TempFolder m_compartilhada;
    TempFolder m_backups;
    QString m_real;
    QString m_link;
    TKVConnection *m_conn = nullptr;
};

} // namespace

TEST_F(DatabaseLink, ARestoreOntoTheLinkReplacesTheSharesFile)
{
    const QString backup = m_backups.file(u"copia.foltrak"_s);
    ASSERT_TRUE(TKVBackup(m_link, backup).Backup());
    m_conn->Open();
    Exec(m_conn, {u"INSERT INTO BACKUPCONFIG (OPERADORAID, DIASBACKUP) VALUES ('222222', 2)"_s});
    m_conn->Close();
    ASSERT_EQ(linhas(m_real), 2);
    const ino_t antes = InodeOf(m_real);
    m_conn->Open();

    ASSERT_TRUE(TKVBackup(backup, m_link).Restore());
    linkIntacto();
    EXPECT_NE(InodeOf(m_real), antes);
    EXPECT_EQ(linhas(m_real), 1);
    // Whoever opens the link from now on works in the restored file.
    m_conn->Open();
    EXPECT_EQ(Scalar(m_conn, u"SELECT COUNT(*) FROM BACKUPCONFIG"_s), u"1"_s);
}

TEST_F(DatabaseLink, ACompactionAndARepairOfTheLinkRemakeTheSharesFileAndReconnect)
{
    FillBalanceteTmp(m_conn, 5000, u"conta de teste com uma descrição longa para ocupar espaço"_s);
    Exec(m_conn, {u"DELETE FROM BALANCETETMP WHERE BALANCETETMPID >= 10"_s});
    m_conn->Close();
    const auto rows = DumpTables(m_real);
    const qint64 tamanho = QFileInfo(m_real).size();
    m_conn->Open();

    TKVFBEFix fix;
    fix.SetDBConnection(m_conn);
    const ino_t antes = InodeOf(m_real);
    ASSERT_TRUE(fix.Compactar(m_link)) << fix.GetLog().toStdString();
    EXPECT_TRUE(m_conn->Connected());
    m_conn->Close();
    linkIntacto();
    EXPECT_NE(InodeOf(m_real), antes);
    EXPECT_LT(QFileInfo(m_real).size(), tamanho);
    EXPECT_EQ(DumpTables(m_real), rows);

    m_conn->Open();
    const ino_t compactado = InodeOf(m_real);
    ASSERT_TRUE(fix.Reparar(m_link)) << fix.GetLog().toStdString();
    EXPECT_TRUE(m_conn->Connected());
    m_conn->Close();
    linkIntacto();
    EXPECT_NE(InodeOf(m_real), compactado);
    EXPECT_EQ(DumpTables(m_real), rows);
}

TEST_F(DatabaseLink, ANewDatabaseOntoALinkIsMadeWhereTheLinkLeads)
{
    CloseDefault();
    FOLTRADBTemplate::CreateDatabase(m_link);
    linkIntacto();
    EXPECT_EQ(linhas(m_real), 0);
    EXPECT_TRUE(TKVBackup::IsProductDatabase(m_real));

    // A link to a name not made yet: the file is made there, and the link leads to it.
    const QString novoReal = m_compartilhada.file(u"novo.foltrad"_s);
    const QString novoLink = m_casa.file(u"novo.foltrad"_s);
    ASSERT_EQ(::symlink(QFile::encodeName(novoReal).constData(), QFile::encodeName(novoLink).constData()), 0);
    FOLTRADBTemplate::CreateDatabase(novoLink);
    EXPECT_TRUE(QFileInfo(novoLink).isSymLink());
    EXPECT_TRUE(TKVBackup::IsProductDatabase(novoReal));
    EXPECT_EQ(entradasDe(m_casa.path()), (QStringList{u"dados.foltrad"_s, u"novo.foltrad"_s}));
    EXPECT_EQ(entradasDe(m_compartilhada.path()), (QStringList{u"dados.foltrad"_s, u"novo.foltrad"_s}));
}

} // namespace database_link_test
