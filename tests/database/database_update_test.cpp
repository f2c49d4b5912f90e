/*
 * Runs the database update on real files made from the template and checks which steps are taken,
 * which version ends up in DBINFO and what remains after a failure. The fixture gives each test
 * its own database and a scripted interface whose history shows the errors a user would have seen.
 * Tests set the stored version by SQL, then run either the program's own steps or a short list
 * made for the test. Some call TKVDBUpdate directly, and the last one updates through the
 * program's default connection instead of a handle passed in.
 */
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_db_update.h"
#include "framework/data/kv_sql_script.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/system/kv_user_interface.h"
#include "database/foltra_db_template.h"
#include "database/foltra_db_update.h"
#include "tests/support/test_database.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace database_update_test {

namespace {

using namespace diops::test;

// A new database from the template, opened, with a scripted user interface.
class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKVApplication::GetInstance()->SetProductKey(QStringLiteral("FOLTRA"));
        m_file = m_folder.file(QStringLiteral("teste.foltrad"));
        FOLTRADBTemplate::CreateDatabase(m_file);
        m_db = std::make_unique<TestDatabase>(TExistingFile{m_file});
    }
    // Members are destroyed in reverse order, which would end the scripted interface before the
    // database. Resetting here lets the database go while the interface and the folder still
    // exist.
    void TearDown() override { m_db.reset(); }
    // Gives the first column of the first row; the marker keeps a missing row from looking like an
    // empty value.
    QString scalar(const QString &sql) const
    {
        QSqlQuery q = m_db->query(sql);
        return q.next() ? q.value(0).toString() : QStringLiteral("<sem linha>");
    }
    QString version() const { return scalar(QStringLiteral("SELECT VERSION FROM DBINFO")); }
    // Takes a temporary, so each run starts with a fresh updater. Copies of a QSqlDatabase refer
    // to the same connection, so what Execute does through h also holds for m_db.
    bool run(TFOLTRADBUpdate &&updater)
    {
        QSqlDatabase h = m_db->handle();
        return updater.Execute(h);
    }
    // Messages of other kinds stay in the history but are not counted.
    int errorsShown() const
    {
        int n = 0;
        for (const auto &s : m_ui->History())
            n += s.kind == QStringLiteral("error");
        return n;
    }

    TempFolder m_folder;
    QString m_file;
    std::unique_ptr<TestDatabase> m_db;
    // Must stay above m_ui, whose initializer asks it for the interface.
    ScriptedScope m_scripted;
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

TEST_F(UpdateTest, NewDatabaseReachesTheCurrentVersion)
{
    ASSERT_TRUE(run(TFOLTRADBUpdate()));
    EXPECT_EQ(version(), QStringLiteral("4.7.6.6"));
    EXPECT_EQ(TFOLTRADBUpdate::CurrentVersion(), QStringLiteral("4.7.6.6"));
    EXPECT_EQ(errorsShown(), 0);
    // Run again (the last step is taken at its own version) and once more from 4.7.5.0.
    ASSERT_TRUE(run(TFOLTRADBUpdate()));
    m_db->query(QStringLiteral("UPDATE DBINFO SET VERSION = '4.7.5.0'"));
    ASSERT_TRUE(run(TFOLTRADBUpdate()));
    EXPECT_EQ(version(), QStringLiteral("4.7.6.6"));
    EXPECT_EQ(m_db->rowCount(QStringLiteral("balancete_mensal")), 0);
    EXPECT_EQ(errorsShown(), 0);
}

TEST_F(UpdateTest, RegisterHoldsEveryStepInOrder)
{
    const auto &steps = TFOLTRADBUpdate::Steps();
    // A new step changes this count, and the version texts in these tests that name the newest
    // step change with it.
    ASSERT_EQ(steps.size(), 175);
    EXPECT_EQ(steps.first().version, QStringLiteral("2.0.6.0"));
    // Neighbours must be strictly ascending, so a version entered twice fails as well; the printed
    // index is that of the later step of the pair.
    for (int i = 1; i < steps.size(); ++i)
        EXPECT_TRUE(TFOLTRADBUpdate::VersionBelow(steps[i - 1].version, steps[i].version)) << i;
    // This flag is why a second run at the current version still takes the last step.
    EXPECT_TRUE(steps.last().rerunAtItsVersion);
}

TEST_F(UpdateTest, OlderDatabaseStopsAtAStepThisProgramCannotRun)
{
    m_db->query(QStringLiteral("UPDATE DBINFO SET VERSION = '4.7.4.9'"));
    QList<TFOLTRADBUpdateStep> steps{{QStringLiteral("4.7.5.0"), {}, false}, TFOLTRADBUpdate::Steps().last()};
    EXPECT_FALSE(run(TFOLTRADBUpdate(steps)));
    EXPECT_EQ(version(), QStringLiteral("4.7.4.9"));
    ASSERT_EQ(errorsShown(), 1);
    EXPECT_TRUE(m_ui->LastText().contains(QStringLiteral("4.7.5.0"))) << m_ui->LastText().toStdString();
    // The program's own sentence straight after the first line, no class name.
    EXPECT_TRUE(m_ui->LastText().contains(QStringLiteral("Erro ao tentar executar o script.\n\nEsta versão do programa "
                                                         "não atualiza um banco de dados da versão 4.7.4.9")))
        << m_ui->LastText().toStdString();
    EXPECT_FALSE(m_ui->LastText().contains(QStringLiteral("EKVError")));
}

// Collects the versions of the steps that ran, in the order they ran.
struct Ran {
    QStringList steps;
};

QList<TFOLTRADBUpdateStep> recordingSteps(Ran &ran)
{
    QList<TFOLTRADBUpdateStep> steps;
    for (const char *v : {"3.0.4.0", "3.6.9.0", "3.7.0.0", "4.7.6.1"}) {
        const QString version = QString::fromLatin1(v);
        steps.append(
            {version, [&ran, version](TFOLTRADBUpdateContext &) { ran.steps << version; }, version == u"4.7.6.1"});
    }
    return steps;
}

struct VersionCase {
    const char *stored;
    // The expected versions separated by blanks, empty when no step may run.
    const char *ran;
};

// Adds the parameter through WithParamInterface because UpdateTest already derives from Test;
// TestWithParam would bring in a second Test base.
class UpdateVersions : public UpdateTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(UpdateVersions, TakesTheStepsAboveTheStoredVersion)
{
    m_db->query(QStringLiteral("UPDATE DBINFO SET VERSION = '") + QString::fromLatin1(GetParam().stored) +
                QStringLiteral("'"));
    Ran ran;
    ASSERT_TRUE(run(TFOLTRADBUpdate(recordingSteps(ran))));
    EXPECT_EQ(ran.steps.join(u' '), QString::fromLatin1(GetParam().ran));
    EXPECT_EQ(version(), ran.steps.isEmpty() ? QString::fromLatin1(GetParam().stored) : QStringLiteral("4.7.6.1"));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         UpdateVersions,
                         ::testing::Values(VersionCase{"3.7", "3.7.0.0 4.7.6.1"},
                                           VersionCase{"3.6.9.0", "3.7.0.0 4.7.6.1"},
                                           VersionCase{"", "3.0.4.0 3.6.9.0 3.7.0.0 4.7.6.1"},
                                           VersionCase{"4.7.6.1", "4.7.6.1"},
                                           VersionCase{"4.7.6.2", ""}));

// An opening at the current version whose last step finds nothing to do takes no
// step, opens no connection of its own and leaves the program's one as it was; when
// the step has something to do, it runs and the connection is opened again.
TEST_F(UpdateTest, NothingPendingLeavesTheConnectionAsItWas)
{
    // Firebird gives each connection its own number, so an equal number before and after the
    // update shows that the connection was not closed and opened again.
    const auto conexao = [this] { return scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")); };
    for (const bool pendente : {false, true}) {
        SCOPED_TRACE(pendente);
        m_db->query(QStringLiteral("UPDATE DBINFO SET VERSION = '4.7.6.1'"));
        Ran ran;
        QList<TFOLTRADBUpdateStep> steps = recordingSteps(ran);
        // Only the last step needs an answer here: the stored version equals its own, and the
        // other three lie below it.
        steps.last().pending = [pendente](const QSqlDatabase &) { return pendente; };
        const QString antes = conexao();
        ASSERT_TRUE(run(TFOLTRADBUpdate(steps)));
        EXPECT_EQ(ran.steps, pendente ? QStringList{QStringLiteral("4.7.6.1")} : QStringList{});
        EXPECT_EQ(conexao() == antes, !pendente);
        EXPECT_EQ(version(), QStringLiteral("4.7.6.1"));
    }
}

// The import's work table: after the update a temporary table whose rows each
// connection holds for itself, and the old table's scratch rows are not announced as
// removed user rows.
TEST_F(UpdateTest, ImportWorkTableBecomesEachConnectionsOwn)
{
    ASSERT_TRUE(run(TFOLTRADBUpdate()));
    m_db->query(QStringLiteral("UPDATE DBINFO SET VERSION = '4.7.6.5'"));
    m_db->query(
        QStringLiteral("RECREATE TABLE BALANCETETMP (BALANCETETMPID INTEGER NOT NULL PRIMARY KEY, CONTA VARCHAR(20))"));
    m_db->query(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE) VALUES ('123455', '201603')"));
    m_db->query(QStringLiteral("INSERT INTO BALANCETETMP (BALANCETETMPID, CONTA) VALUES (1, '1211')"));
    // Drops the messages of the first run, so that the search below sees those of the conversion
    // alone.
    m_ui->ClearHistory();
    ASSERT_TRUE(run(TFOLTRADBUpdate()));
    EXPECT_EQ(version(), QStringLiteral("4.7.6.6"));
    // Type 4 is Firebird's temporary table that keeps its rows after a commit. The insert and the
    // count below are separate statements and rely on that.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BALANCETETMP'")),
        QStringLiteral("4"));
    for (const auto &shown : m_ui->History())
        EXPECT_FALSE(shown.text.contains(QStringLiteral("BALANCETETMP"))) << shown.text.toStdString();
    m_db->query(QStringLiteral("INSERT INTO BALANCETETMP (BALANCETETMPID, CONTA) VALUES (1, '1211')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BALANCETETMP")), QStringLiteral("1"));
    // A second connection to the same file, which must see none of the row just inserted through
    // m_db. The query is declared after outra and so ends before the connection it uses.
    TKVDBUpdate outra(m_db->handle());
    QSqlQuery q(outra.Connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM BALANCETETMP")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(UpdateTest, FailingStepLeavesSchemaAndVersionAsTheyWere)
{
    Ran ran;
    QList<TFOLTRADBUpdateStep> steps;
    // clang-format off
    steps.append({QStringLiteral("4.7.5.5"),
                  [](TFOLTRADBUpdateContext &s) {
                      // The second argument lets this command fail without ending the step. The
                      // table does not exist, yet the step completes and no error is shown for it.
                      s.Command(QStringLiteral("DROP TABLE NAO_EXISTE"), true);
                      s.Command(QStringLiteral("CREATE TABLE ETAPA_UM (A INTEGER)"));
                      s.Command(QStringLiteral("CREATE GENERATOR GEN_ETAPA_UM"));
                      s.Command(QStringLiteral("DELETE FROM TB_UF"));
                  },
                  false});
    steps.append({QStringLiteral("4.7.5.6"),
                  [](TFOLTRADBUpdateContext &s) {
                      // The third command fails. The table made and the rows deleted before it
                      // must both be undone, and the fourth command must leave no trace:
                      // TB_MODALIDADE keeps its 9 rows and TB_SEGMENTACAO its 19.
                      s.Script(QStringLiteral("CREATE TABLE ETAPA_DOIS (A INTEGER);\nDELETE FROM TB_MODALIDADE;\n"
                                              "ALTER TABLE NAO_EXISTE ADD B INTEGER;\nDELETE FROM TB_SEGMENTACAO;"));
                  },
                  false});
    // Would note "depois" if the update went on after a failed step.
    steps.append({QStringLiteral("4.7.5.7"), [&ran](TFOLTRADBUpdateContext &) { ran.steps << "depois"; }, false});
    // clang-format on
    EXPECT_FALSE(run(TFOLTRADBUpdate(steps)));

    EXPECT_EQ(version(), QStringLiteral("4.7.5.5")); // the first step completed
    // What the first step did is kept although the second failed: a failure undoes its own step,
    // not the whole update.
    EXPECT_EQ(m_db->rowCount(QStringLiteral("TB_UF")), 0);
    EXPECT_EQ(m_db->rowCount(QStringLiteral("TB_MODALIDADE")), 9);
    EXPECT_EQ(m_db->rowCount(QStringLiteral("TB_SEGMENTACAO")), 19);
    // Asks the catalog, because a schema change has to be undone together with the data. Unquoted
    // names are stored there in capitals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ETAPA_DOIS'")),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ETAPA_UM'")),
              QStringLiteral("1"));
    EXPECT_TRUE(ran.steps.isEmpty());
    ASSERT_EQ(errorsShown(), 1);
    // The window names the step, the file and the version the file was left at.
    EXPECT_TRUE(m_ui->LastText().startsWith(QStringLiteral("A atualização do Banco de Dados \"") +
                                            m_db->handle().databaseName() +
                                            QStringLiteral("\" falhou na etapa da versão 4.7.5.6.\nO banco de dados "
                                                           "ficou na versão 4.7.5.5")))
        << m_ui->LastText().toStdString();
    EXPECT_TRUE(m_ui->LastText().contains(QStringLiteral("\n\nErro ao tentar executar o script.\n\n")));
    // What failed in words, the engine's own text on the next line; no class name.
    EXPECT_TRUE(m_ui->LastText().contains(
        QStringLiteral("\n\nErro ao tentar executar o script.\n\nO banco de dados recusou o comando.\n")))
        << m_ui->LastText().toStdString();
    EXPECT_FALSE(m_ui->LastText().contains(QStringLiteral("EDatabaseError")));
    // The window ends with the one statement that failed, without its semicolon and without the
    // rest of the script.
    EXPECT_TRUE(m_ui->LastText().endsWith(QStringLiteral("\n\nALTER TABLE NAO_EXISTE ADD B INTEGER")))
        << m_ui->LastText().toStdString();
}

TEST_F(UpdateTest, DatabaseWithoutRegisterTakesTheLegacyVersion)
{
    m_db->query(QStringLiteral("DROP TABLE DBINFO"));
    m_db->query(QStringLiteral("CREATE TABLE VERSAO (VERSAO VARCHAR(10))"));
    m_db->query(QStringLiteral("INSERT INTO VERSAO VALUES ('3.6.9.0')"));
    Ran ran;
    ASSERT_TRUE(run(TFOLTRADBUpdate(recordingSteps(ran))));
    EXPECT_EQ(ran.steps.join(u' '), QStringLiteral("3.7.0.0 4.7.6.1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT APPKEY || ' ' || VERSION FROM DBINFO")), QStringLiteral("foltra 4.7.6.1"));
}

TEST_F(UpdateTest, DatabaseWithoutRegisterNorLegacyTableRaises)
{
    m_db->query(QStringLiteral("DROP TABLE DBINFO"));
    Ran ran;
    // With no version to start from the update throws, unlike a failing step, which shows an error
    // and makes Execute return false.
    EXPECT_THROW(run(TFOLTRADBUpdate(recordingSteps(ran))), EKVError);
    EXPECT_TRUE(ran.steps.isEmpty());
}

TEST_F(UpdateTest, RegisterAnswersTheProductCheck)
{
    TKVDBUpdate updater(m_db->handle());
    EXPECT_EQ(updater.GetAppKey(), QStringLiteral("foltra"));
    EXPECT_EQ(updater.GetDBVersion(), QStringLiteral("4.7.5.0"));
    // The name is matched without regard to case or to blanks around it.
    EXPECT_TRUE(updater.ExistTable(QStringLiteral("  corresponsabilidade ")));
    EXPECT_FALSE(updater.ExistTable(QStringLiteral("VERSAO")));
    // The quote must be stored as part of the text. A version pasted into the SQL as it stands
    // would end the literal early and not come back unchanged.
    EXPECT_TRUE(updater.UpdateDBVersion(QStringLiteral("1';DELETE")));
    EXPECT_EQ(version(), QStringLiteral("1';DELETE"));
    EXPECT_EQ(m_db->rowCount(QStringLiteral("TB_UF")), 27);
}

TEST_F(UpdateTest, ScriptThatFailsKeepsNothingOfIt)
{
    TKVDBUpdate updater(m_db->handle());
    // With true as second argument a failure is shown to the user and gives false; with false, as
    // below, it is thrown as EKVError. The 27 rows show that the DELETE before the failing command
    // was undone.
    EXPECT_FALSE(updater.ExecuteScript(QStringLiteral("DELETE FROM TB_UF; INSERT INTO NAO_EXISTE VALUES (1);"), true));
    EXPECT_EQ(m_db->rowCount(QStringLiteral("TB_UF")), 27);
    EXPECT_EQ(errorsShown(), 1);
    EXPECT_THROW(updater.ExecuteScript(QStringLiteral("INSERT INTO NAO_EXISTE VALUES (1)"), false), EKVError);
    EXPECT_TRUE(updater.ExecuteScript(QStringLiteral("DELETE FROM TB_UF WHERE ID_UF = 'AC'"), false));
    // One row fewer than 27, seen through the other connection, so a script that succeeds is
    // committed.
    EXPECT_EQ(m_db->rowCount(QStringLiteral("TB_UF")), 26);
}

} // namespace

namespace {

TEST(UpdateOnDefaultConnection, NewDatabaseOpenedAsDefaultReachesTheCurrentVersion)
{
    // This test has no fixture, so it installs the scripted interface itself and keeps the former
    // one to put back at the end.
    auto previous = KVUserInterface::Install(std::make_unique<TKVScriptedUserInterface>());
    diops::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("padrao.foltrad"));
    FOLTRADBTemplate::CreateDatabase(file);
    // Registers the file as the default connection, which the calls without a handle below,
    // Execute() and TKVDBUpdate, work on.
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), file, QStringLiteral("default"));
    TKVConnection *connection = TKVDBConnection::GetInstance()->GetConnection();
    // Static because qInstallMessageHandler takes a plain function pointer, and a lambda that
    // captures a local cannot become one. It keeps its content between runs in one process, hence
    // the clear.
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &texto) { avisos << texto; });
    const bool atualizou = TFOLTRADBUpdate().Execute();
    // The former handler is put back before any check, so that messages from the rest of the test
    // and from later ones go where they normally do.
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(atualizou);
    // Closing and opening again leaves no handle of the former connection in use.
    EXPECT_TRUE(avisos.filter(QStringLiteral("still in use")).isEmpty()) << avisos.join(u'\n').toStdString();
    EXPECT_TRUE(connection->Connected());
    {
        // The block ends the updater before the connection it works on is closed.
        TKVDBUpdate updater;
        EXPECT_EQ(updater.GetDBVersion(), QStringLiteral("4.7.6.6"));
        EXPECT_EQ(updater.GetAppKey(), QStringLiteral("foltra"));
    }
    // The connection belongs to the shared instance and outlives this test. It is closed and its
    // Database emptied here, while the folder with the file still exists, so that later code does
    // not find it pointing there.
    connection->Close();
    connection->Database.clear();
    KVUserInterface::Install(std::move(previous));
}

} // namespace

} // namespace database_update_test
