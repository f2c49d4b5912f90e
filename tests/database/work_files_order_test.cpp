// Every work file of a maintenance is recorded in the run's journal before it is made, so
// that a run killed at any point leaves nothing the next start does not remove: the new
// database of "Novo", the partial file of a backup, the expansion of a restore, the
// folders of a compaction and of a repair and their log folder.
#include "framework/data/kv_data_connection.h"
#include "framework/files/kv_work_files.h"
#include "database/foltra_db_template.h"
#include "database/kv_backup.h"
#include "database/kv_data_fbe_fix.h"
#include "tests/support/test_database.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace work_files_order_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// What the journal was told while it watched: each name made, and those whose file
// already existed when they were recorded.
class TDiarioVisto {
public:
    TDiarioVisto()
    {
        KVArquivosDeTrabalho::SetObservador([this](char sinal, const QString &path) {
            if (sinal != '+')
                return;
            m_registrados << path;
            if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
                m_jaExistiam << path;
        });
    }
    ~TDiarioVisto() { KVArquivosDeTrabalho::SetObservador({}); }
    TDiarioVisto(const TDiarioVisto &) = delete;
    TDiarioVisto &operator=(const TDiarioVisto &) = delete;
    QStringList Registrados() const { return m_registrados; }
    QStringList JaExistiam() const { return m_jaExistiam; }
    // Whether a name recorded ends with this part of a work file's name.
    bool Viu(const QString &parte) const
    {
        return std::any_of(
            m_registrados.cbegin(), m_registrados.cend(), [&](const QString &p) { return p.contains(parte); });
    }

private:
    QStringList m_registrados;
    QStringList m_jaExistiam;
};

} // namespace

TEST(WorkFilesOrder, EveryMaintenanceRecordsItsWorkFilesBeforeItMakesThem)
{
    TempFolder pasta;
    TempFolder backups;
    const QString db = pasta.file(u"dados.foltrad"_s);
    const QString backup = backups.file(u"copia.foltrak"_s);
    TDiarioVisto visto;

    FOLTRADBTemplate::CreateDatabase(db);
    TKVConnection *conn = OpenAsDefault(db);
    Exec(conn, {u"INSERT INTO BACKUPCONFIG (OPERADORAID, DIASBACKUP) VALUES ('111111', 1)"_s});
    ASSERT_TRUE(TKVBackup(db, backup).Backup());
    ASSERT_TRUE(TKVBackup(backup, db).Restore());
    conn->Open();
    {
        TKVFBEFix fix;
        fix.SetDBConnection(conn);
        ASSERT_TRUE(fix.Compactar(db)) << fix.GetLog().toStdString();
        ASSERT_TRUE(fix.Reparar(db)) << fix.GetLog().toStdString();
    }
    CloseDefault();

    EXPECT_EQ(visto.JaExistiam(), QStringList());
    EXPECT_TRUE(visto.Viu(u"/dados.foltrad.novo-banco."_s)) << visto.Registrados().join(u'\n').toStdString();
    EXPECT_TRUE(visto.Viu(u"/copia.foltrak."_s)) << visto.Registrados().join(u'\n').toStdString();
    EXPECT_TRUE(visto.Viu(u"/dados.foltrad.restaurando."_s)) << visto.Registrados().join(u'\n').toStdString();
    EXPECT_TRUE(visto.Viu(u"/dados.foltrad.compactando-"_s)) << visto.Registrados().join(u'\n').toStdString();
    EXPECT_TRUE(visto.Viu(u"/dados.foltrad.reparando-"_s)) << visto.Registrados().join(u'\n').toStdString();
    EXPECT_TRUE(visto.Viu(u"/diops-manutencao-"_s)) << visto.Registrados().join(u'\n').toStdString();
    // Each was done with: nothing of them is left.
    for (const QString &p : visto.Registrados())
        EXPECT_FALSE(QFileInfo::exists(p)) << p.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"dados.foltrad"_s});
}

} // namespace work_files_order_test
