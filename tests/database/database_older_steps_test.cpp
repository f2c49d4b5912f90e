/*
 * Checks that the update brings databases of older versions to the schema of a new one, keeps or
 * reports the user's rows, and undoes a step that fails. A test puts a template database back into
 * an older form by SQL, records an older version, runs TFOLTRADBUpdate and reads back the
 * catalogue, the rows, the version and the messages. OlderStepsTest holds the shared state: the
 * database, the reference folder and the history of a scripted user interface. Whole paths use
 * olderForm, and chosen steps use the kCases table. The version must be recorded before the update
 * runs, since it decides which steps are due.
 */
#include "entities/model/entities_services.h"
#include "financial/financial_services.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_user_interface.h"
#include "periods/periods_services.h"
#include "shell/core/zq_main.h"
#include "database/foltra_db_template.h"
#include "database/foltra_db_update.h"
#include "database/kv_backup.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_secret_store.h"
#include "database/shell_database_services.h"
#include "tests/support/test_database.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <optional>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace database_older_steps_test {

namespace {

using namespace diops::test;

// Every service the steps reach, from the libraries that provide them.
void registerEveryService()
{
    // SetUp calls this for each test, and the test that unregisters a service calls it a second
    // time to put that service back, so registering what is already there has to be harmless.
    EntitiesServices::Register();
    PeriodsServices::Register();
    FinancialServices::Register();
    ZQMain::RegistrarServicos();
}

// The steps of the program's register with those versions, in its order.
QList<TFOLTRADBUpdateStep> chosenSteps(const QStringList &versions)
{
    // The order comes from the register and not from the argument, so a test cannot run steps out
    // of order. A version that is not in the register adds nothing and raises no error here.
    QList<TFOLTRADBUpdateStep> steps;
    for (const TFOLTRADBUpdateStep &s : TFOLTRADBUpdate::Steps())
        if (versions.contains(s.version))
            steps << s;
    return steps;
}

// What the catalogue says of the user's objects, one line each, with the names the
// engine makes up (INTEG_…, RDB$PRIMARY…, RDB$FOREIGN…) left out.
QStringList catalogue(const QSqlDatabase &db)
{
    // Each query returns one text column: columns, constraints, indexes, generators and triggers.
    // COALESCE is needed because joining NULL to a text makes the whole line NULL. A nullable
    // VARCHAR(10) column A of table T gives "column T.A 37 10 0 0 0": type, length, scale, subtype
    // and null flag. NOT NULL constraints are left out because that flag already tells them. The
    // position of a column is not part of its line, so a test that cares about it must ask for it
    // separately.
    const char *queries[] = {
        "SELECT 'column ' || TRIM(rf.RDB$RELATION_NAME) || '.' || TRIM(rf.RDB$FIELD_NAME) || ' ' || f.RDB$FIELD_TYPE "
        "|| ' ' || COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, 0) || ' ' || COALESCE(f.RDB$FIELD_SCALE, 0) "
        "|| ' ' || COALESCE(f.RDB$FIELD_SUB_TYPE, 0) || ' ' || COALESCE(rf.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
        "rf "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = "
        "rf.RDB$RELATION_NAME WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0",
        "SELECT 'constraint ' || TRIM(rc.RDB$RELATION_NAME) || ' ' || TRIM(rc.RDB$CONSTRAINT_TYPE) || ' ' || "
        "IIF(rc.RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_', '*', TRIM(rc.RDB$CONSTRAINT_NAME)) || ' ' || "
        "COALESCE((SELECT LIST(TRIM(s.RDB$FIELD_NAME), ',') FROM (SELECT s2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS s2 "
        "WHERE s2.RDB$INDEX_NAME = rc.RDB$INDEX_NAME ORDER BY s2.RDB$FIELD_POSITION) s), '') FROM "
        "RDB$RELATION_CONSTRAINTS rc WHERE rc.RDB$CONSTRAINT_TYPE <> 'NOT NULL' AND rc.RDB$RELATION_NAME NOT STARTING "
        "WITH 'RDB$'",
        "SELECT 'index ' || TRIM(i.RDB$RELATION_NAME) || ' ' || IIF(i.RDB$INDEX_NAME STARTING WITH 'RDB$', '*', "
        "TRIM(i.RDB$INDEX_NAME)) || ' ' || COALESCE(i.RDB$UNIQUE_FLAG, 0) || ' ' || COALESCE((SELECT "
        "LIST(TRIM(s.RDB$FIELD_NAME), ',') FROM (SELECT s2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS s2 WHERE "
        "s2.RDB$INDEX_NAME = i.RDB$INDEX_NAME ORDER BY s2.RDB$FIELD_POSITION) s), 'computed') FROM RDB$INDICES i "
        "WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0",
        "SELECT 'generator ' || TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
        "SELECT 'trigger ' || TRIM(RDB$RELATION_NAME) || ' ' || TRIM(RDB$TRIGGER_NAME) || ' ' || RDB$TRIGGER_TYPE FROM "
        "RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    };
    QStringList lines;
    for (const char *sql : queries) {
        QSqlQuery q(db);
        // A refused query throws, which fails the test. Going on would give a shorter list, and
        // two lists cut short in the same way would compare as equal.
        if (!q.exec(QString::fromLatin1(sql)))
            throw std::runtime_error(q.lastError().text().toStdString());
        while (q.next())
            lines << q.value(0).toString();
    }
    // The queries have no ORDER BY, so the engine may return rows in another order each time.
    // Sorting lets two catalogues be compared as whole lists, as the tests of a second opening do.
    lines.sort();
    return lines;
}

// The permission bits of a file (-1 when it is missing).
int fileMode(const QString &path)
{
    // The mask keeps the permission bits together with the set-user, set-group and sticky bits, so
    // a comparison with 0600 also fails when one of those is set. A path that cannot be examined
    // gives -1, which equals no mode.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The catalogue with the names of constraints, indexes, generators and triggers left
// out: what an older database reaches through the steps, whose objects the steps of
// their time named otherwise than a new database does.
QStringList shapeOf(const QSqlDatabase &db)
{
    // Matches up to and including the name, so that only the name is replaced. "index
    // MOVIMENTACAODIOPS IDX_MOVIMENTACAODIOPS 1 ANO,CODIGO" becomes "index MOVIMENTACAODIOPS * 1
    // ANO,CODIGO", which still compares the unique flag and the columns. Constraints of other
    // types, such as CHECK, do not match and keep what catalogue wrote.
    static const QRegularExpression named(
        QStringLiteral("^(constraint \\S+ (?:PRIMARY KEY|FOREIGN KEY|UNIQUE)|index \\S+) \\S+"));
    // The middle word is the trigger's name and is dropped, while the table and the trigger type
    // stay. A trigger on the wrong table, or one that fires at another moment, therefore still
    // shows as a difference.
    static const QRegularExpression trigger(QStringLiteral("^trigger (\\S+) \\S+ (\\S+)$"));
    QStringList lines;
    for (QString line : catalogue(db)) {
        // A generator's line holds nothing but its name, so each becomes the same word and only
        // the number of generators is still compared. This is why minus has to count repeated
        // lines.
        if (line.startsWith(u"generator "))
            line = QStringLiteral("generator");
        line.replace(named, QStringLiteral("\\1 *"));
        line.replace(trigger, QStringLiteral("trigger \\1 \\2"));
        lines << line;
    }
    // Taking the names out can leave the lines out of order, so they are sorted again. The check
    // that a second opening changes nothing compares two of these lists directly and needs a fixed
    // order.
    lines.sort();
    return lines;
}

// The lines of a that b lacks, each as many times as a holds it more than b.
QStringList minus(const QStringList &a, const QStringList &b)
{
    // Counts how often b holds each line, and each equal line of a then uses up one of them. With
    // a = x, x, y and b = x, the first x is matched and the result is x, y. A plain set difference
    // would lose the second x and hide a duplicated index or generator. The result keeps the order
    // of a and is empty when b covers it.
    QHash<QString, int> other;
    for (const QString &x : b)
        ++other[x];
    QStringList out;
    for (const QString &x : a)
        if (other.value(x) > 0)
            --other[x];
        else
            out << x;
    return out;
}

// A new database from the template opened as the program's database, every service
// registered and a scripted user interface.
class OlderStepsTest : public ::testing::Test {
protected:
    // The database comes last, when the services and the empty reference folder are already in
    // place. TearDown goes the other way, so the folder outlives the database.
    void SetUp() override
    {
        TKVApplication::GetInstance()->SetProductKey(QStringLiteral("FOLTRA"));
        registerEveryService();
        m_references.emplace(); // empty: this version carries no chart
        m_db = std::make_unique<TestDatabase>(TDatabaseContent::Template);
    }
    void TearDown() override
    {
        m_db.reset();
        m_references.reset();
    }
    void exec(const QStringList &statements) const { m_db->exec(statements); }
    // Reads DBINFO, which olderForm removes for versions below 4.0.0.0. In those tests it can be
    // called only after the update has run.
    QString version() const { return m_db->scalar(QStringLiteral("SELECT VERSION FROM DBINFO")); }
    void setVersion(const QString &v) const
    {
        exec({QStringLiteral("UPDATE DBINFO SET VERSION = '") + v + QStringLiteral("'")});
    }
    // The rows of a query, each row's values joined by '|', rows by ' '.
    QString rows(const QString &sql) const
    {
        // Two rows of two columns come out as "1|a 2|b", and a query without rows gives an empty
        // string. The query should carry an ORDER BY when more than one row can come back, since
        // the text is compared as it stands.
        QSqlQuery q = m_db->query(sql);
        QStringList out;
        while (q.next()) {
            QStringList row;
            // NULL is written as "<null>", so it differs from an empty text in the expected
            // strings. Trimming removes the blanks with which the engine pads CHAR values.
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString().trimmed());
            out << row.join(u'|');
        }
        return out.join(u' ');
    }
    bool run(TFOLTRADBUpdate &&updater)
    {
        // A QSqlDatabase is a handle, so this copy works on the same connection as m_db. What the
        // update changes is seen at once by version, rows and the catalogue.
        QSqlDatabase h = m_db->handle();
        return updater.Execute(h);
    }
    // Runs only the chosen steps of the register on a database recorded below them.
    bool runSteps(const QStringList &versions)
    {
        setVersion(QStringLiteral("2.0.0.0"));
        return run(TFOLTRADBUpdate(chosenSteps(versions)));
    }
    // What was shown of a kind, the notice of an updated older database aside.
    QStringList shown(const QString &kind) const
    {
        // The history grows through the whole test until ClearHistory is called. A count taken
        // after a second run therefore still includes what the first run showed.
        QStringList out;
        for (const auto &s : m_ui->History())
            if (s.kind == kind && s.caption != u"Banco de Dados atualizado")
                out << s.text;
        return out;
    }
    QStringList updateNotices() const
    {
        // Chosen by caption alone, whatever the kind, which makes this the counterpart of shown:
        // an entry with this caption appears here and in no list that shown returns.
        QStringList out;
        for (const auto &s : m_ui->History())
            if (s.caption == u"Banco de Dados atualizado")
                out << s.text;
        return out;
    }
    void addOperator(const QString &operadora, const QStringList &quarters) const
    {
        // One row for each quarter, since the tables below an operator refer to both identifier
        // and quarter. A quarter is the year followed by two digits, so the texts sort in time
        // order: 201804 comes before 201901.
        for (const QString &q : quarters)
            exec(
                {QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME) VALUES ('%1', '%2', 'Teste')")
                     .arg(operadora, q)});
    }

    // An optional and a pointer, so that SetUp and TearDown decide when the folder and the
    // database begin and end. As plain members they would be built before the product key and the
    // services are set.
    std::optional<ReferenceFolder> m_references;
    std::unique_ptr<TestDatabase> m_db;
    ScriptedScope m_scripted;
    // Points into m_scripted, so it has to be declared after it: members are initialized in the
    // order of their declaration. The scripted interface is in place before SetUp runs, and it is
    // not owned through this pointer.
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

TEST_F(OlderStepsTest, EveryStepOfTheRegisterHasItsActions)
{
    // The versions are gathered first and checked once, so that a single failure names each step
    // without actions instead of only the first.
    QStringList missing;
    for (const TFOLTRADBUpdateStep &s : TFOLTRADBUpdate::Steps())
        if (!s.actions)
            missing << s.version;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

TEST_F(OlderStepsTest, StepWhoseCommitTheEngineRefusesLeavesNothingAndTheConnectionWorks)
{
    QList<TFOLTRADBUpdateStep> steps;
    // Repeated ID_UF values only show when the unique index is built, at the commit.
    steps.append({QStringLiteral("4.7.5.5"),
                  [](TFOLTRADBUpdateContext &s) {
                      // This statement succeeds by itself. It is here so that the test can tell
                      // whether the work done before the refused commit is undone along with the
                      // index.
                      s.Command(QStringLiteral("DELETE FROM TB_SEGMENTACAO"));
                      s.Command(QStringLiteral("CREATE UNIQUE INDEX UQ_MUNICIPIO_UF ON TB_MUNICIPIO (ID_UF)"));
                  },
                  false});
    setVersion(QStringLiteral("4.7.5.0"));
    EXPECT_FALSE(run(TFOLTRADBUpdate(steps)));
    EXPECT_EQ(version(), QStringLiteral("4.7.5.0"));
    // The template's 19 rows are all still there, so the delete went back together with the index.
    // Had the step committed in pieces, this count would be 0.
    EXPECT_EQ(m_db->rowCount(QStringLiteral("TB_SEGMENTACAO")), 19);
    EXPECT_EQ(m_db->count(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UQ_MUNICIPIO_UF'")),
              0);
    ASSERT_EQ(shown(QStringLiteral("error")).size(), 1);
    EXPECT_TRUE(shown(QStringLiteral("error")).first().contains(QStringLiteral("UQ_MUNICIPIO_UF")));
    // The same connection takes the program's steps afterwards.
    EXPECT_TRUE(run(TFOLTRADBUpdate()));
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
    // Writes once more to the table that the refused step had emptied. The point is that the
    // connection still accepts a change there, not which rows go.
    exec({QStringLiteral("DELETE FROM TB_SEGMENTACAO WHERE ID_SEGMENTACAO = 'XXXXX'")});
}

TEST_F(OlderStepsTest, MissingServiceStopsThePassAtItsStepAndKeepsTheVersion)
{
    // The registry is shared by the whole process, so the service is put back further down. If an
    // assertion leaves the test before that, the SetUp of the next test registers it again.
    KVServiceRegistry::Unregister(ShellDatabaseServices::IncluirDadosParaAnoMovimentacaoDIOPS);
    setVersion(QStringLiteral("4.7.3.3"));
    EXPECT_FALSE(run(TFOLTRADBUpdate()));
    EXPECT_EQ(version(), QStringLiteral("4.7.3.7")); // 4.7.3.8 needs the movement codes
    const QStringList errors = shown(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(
        KVServiceRegistry::NotFoundMessage(QStringLiteral("TMovimentacaoDIOPS.IncluirDadosParaAno"))))
        << errors.first().toStdString();
    registerEveryService();
    EXPECT_TRUE(run(TFOLTRADBUpdate()));
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
}

TEST_F(OlderStepsTest, DatabaseOfVersion4650ReachesTheSchemaOfANewDatabase)
{
    // The objects the steps after 4.6.5.0 make are put back as they were before them.
    exec({QStringLiteral("ALTER TABLE OPERADORA DROP DTREGISTROCORRESPCEDIDA"),
          QStringLiteral("ALTER TABLE FLUXO_CAIXA DROP CODIGO"),
          QStringLiteral("DROP TABLE RISCO_MERCADO"),
          QStringLiteral("DROP TABLE RISCO_MERCADO_CONTA"),
          QStringLiteral("DROP GENERATOR GEN_RISCO_MERCADO"),
          QStringLiteral("DROP TABLE CONTRATO"),
          QStringLiteral("DROP GENERATOR GEN_CONTRATO"),
          QStringLiteral("DROP TABLE SALDO_PESL"),
          QStringLiteral("DROP GENERATOR GEN_SALDO_PESL"),
          QStringLiteral("DROP TABLE INADIMPLENCIA_ADMBN"),
          QStringLiteral("DROP GENERATOR GEN_INADIMPLENCIA_ADMBN"),
          QStringLiteral("DROP TABLE CREDITOS_DEBITOS_CRC"),
          QStringLiteral("DROP TABLE CREDITOS_DEBITOS_CRC_TPL"),
          QStringLiteral("DROP TABLE FUNDOS_INVESTIMENTOS_CRC"),
          QStringLiteral("DROP TABLE FUNDOS_INVESTIMENTOS_CRC_TPL"),
          QStringLiteral("DROP GENERATOR GEN_CREDITOS_DEBITOS_CRC"),
          QStringLiteral("DROP GENERATOR GEN_FUNDOS_INVESTIMENTOS_CRC"),
          QStringLiteral("DELETE FROM PLANOCONTAPERIODO WHERE PERIODO >= '2020'"),
          QStringLiteral("DELETE FROM MOVIMENTACAODIOPS WHERE ANO >= '2020'")});
    // Quarter 202001 lies after 201901 and is removed on the way, by the step that
    // TrimestresDepoisDe201901_4670 tests alone. So 201804 and 201901 remain, the notice reports
    // one row of OPERADORA, and the copy of the older file still holds three.
    addOperator(QStringLiteral("000001"),
                {QStringLiteral("201804"), QStringLiteral("201901"), QStringLiteral("202001")});
    exec({QStringLiteral(
        "INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) VALUES ('000001', '201901', '1')")});
    setVersion(QStringLiteral("4.6.5.0"));
    ASSERT_TRUE(run(TFOLTRADBUpdate())) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
    EXPECT_TRUE(shown(QStringLiteral("error")).isEmpty());

    TestDatabase fresh(TDatabaseContent::Template, QStringLiteral("nova"));
    {
        // The new database goes through the same update, so the comparison is between two files as
        // the program leaves them after opening, and not with a bare template.
        QSqlDatabase h = fresh.handle();
        ASSERT_TRUE(TFOLTRADBUpdate().Execute(h));
    }
    const QStringList updated = catalogue(m_db->handle());
    const QStringList created = catalogue(fresh.handle());
    // Guards the two comparisons below. If the catalogue queries returned nothing, both lists
    // would be empty and their differences too, and the test would pass without having compared
    // anything.
    EXPECT_GT(created.size(), 1000);
    // One call reports only what the first list has too much of, so it is made in both directions:
    // objects the update left over or named otherwise here, objects it failed to make in the next.
    EXPECT_EQ(minus(updated, created), QStringList()) << minus(updated, created).join(u'\n').toStdString();
    EXPECT_EQ(minus(created, updated), QStringList()) << minus(created, updated).join(u'\n').toStdString();

    EXPECT_EQ(rows(QStringLiteral("SELECT ID_TRIMESTRE FROM OPERADORA ORDER BY 1")), QStringLiteral("201804 201901"));
    // The periods from 2020 on were deleted at the start, so these seven rows are the work of the
    // update: RN435 for 2020 and 2021, RN472 from 2022 to 2026.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT PLANOCONTAID, PERIODO FROM PLANOCONTAPERIODO WHERE PERIODO >= '2020' ORDER BY 2")),
        QStringLiteral("RN435|2020 RN435|2021 RN472|2022 RN472|2023 RN472|2024 RN472|2025 RN472|2026"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT ANO FROM MOVIMENTACAODIOPS WHERE ANO >= '2020' ORDER BY 1")),
              QStringLiteral("2020 2021 2022 2023 2024 2025 2026"));
    // Compared with the count in the new database and not with a fixed number, so the test still
    // holds when the list in the template grows.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM CREDITOS_DEBITOS_CRC_TPL")),
              fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM CREDITOS_DEBITOS_CRC_TPL")));
    // RN-472 and the market-risk list are not carried: one notice names both.
    const QStringList notices = shown(QStringLiteral("message"));
    ASSERT_EQ(notices.size(), 1) << notices.join(u'\n').toStdString();
    EXPECT_TRUE(notices.first().contains(QStringLiteral("RN-472 (PLANO_RN472.txt)"))) << notices.first().toStdString();
    EXPECT_TRUE(notices.first().contains(QStringLiteral("RISCO_MERCADO_CONTAS.txt")));
    // A copy of the older file was kept beside it, for its owner only, and the user was
    // told once where it is and which rows went.
    const QStringList updated4650 = updateNotices();
    ASSERT_EQ(updated4650.size(), 1);
    // The last part of the copy's name varies, so the folder is searched by the database's base
    // name and the older version. Exactly one match shows that the whole update makes one copy and
    // not one for each step.
    const QStringList copies =
        QDir(QFileInfo(m_db->path()).absolutePath())
            .entryList({QFileInfo(m_db->path()).completeBaseName() + QStringLiteral("-versao-4.6.5.0-*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    const QString copyPath = QFileInfo(m_db->path()).absolutePath() + u'/' + copies.first();
    EXPECT_TRUE(updated4650.first().contains(u'"' + copyPath + u'"')) << updated4650.first().toStdString();
    EXPECT_TRUE(updated4650.first().contains(QStringLiteral("\n- OPERADORA: 1 linha")))
        << updated4650.first().toStdString();
    EXPECT_EQ(fileMode(copyPath), 0600);
    {
        TestDatabase copy(TExistingFile{copyPath});
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT VERSION FROM DBINFO")), QStringLiteral("4.6.5.0"));
        EXPECT_EQ(copy.count(QStringLiteral("SELECT COUNT(*) FROM OPERADORA")), 3);
    }
}

TEST_F(OlderStepsTest, KeyOfTheInstitutionRegisterWithAnEngineMadeNameIsReplaced)
{
    // A key added without a name gets one from the engine, beginning with INTEG_ and followed by a
    // number. A step cannot know that number beforehand and has to look the name up in the
    // catalogue before it can drop the key.
    exec({QStringLiteral("ALTER TABLE TB_OPERADORA DROP CONSTRAINT TB_OPERADORA_PKEY"),
          QStringLiteral("ALTER TABLE TB_OPERADORA ADD PRIMARY KEY (ID_OPERADORA)")});
    // Confirms the starting point. If the engine had kept a name of its own choosing out of this,
    // the rest would pass without testing the replacement.
    ASSERT_EQ(m_db->count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                                         "'TB_OPERADORA' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
                                         "RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_'")),
              1);
    setVersion(QStringLiteral("4.7.5.0"));
    // The second round finds the key already named PK_TB_OPERADORA and must leave it so. The query
    // gives one entry for each column of the key, so a key of two columns, or a second one, would
    // not match the expected text.
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(run(TFOLTRADBUpdate())) << opening << shown(QStringLiteral("error")).join(u'\n').toStdString();
        EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
        EXPECT_EQ(rows(QStringLiteral("SELECT TRIM(rc.RDB$CONSTRAINT_NAME) || ':' || TRIM(s.RDB$FIELD_NAME) FROM "
                                      "RDB$RELATION_CONSTRAINTS rc JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = "
                                      "rc.RDB$INDEX_NAME WHERE rc.RDB$RELATION_NAME = 'TB_OPERADORA' AND "
                                      "rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
                  QStringLiteral("PK_TB_OPERADORA:TB_OPERADORAID"));
    }
    EXPECT_TRUE(shown(QStringLiteral("error")).isEmpty());
}

TEST_F(OlderStepsTest, StepThatFailsHalfwayLeavesNothingOfItselfAndRunsAgainFromItsStart)
{
    // Captured by reference in the step below, so one list of steps serves both runs: the first
    // fails, and the second succeeds once the flag is changed.
    bool failHalfway = true;
    QList<TFOLTRADBUpdateStep> steps;
    steps.append({QStringLiteral("4.7.5.5"),
                  [&failHalfway](TFOLTRADBUpdateContext &s) {
                      // The script has commits between its statements, and the checks below still
                      // expect the table, the generator and the column to be gone. A commit
                      // written in a script must therefore not make a part of the step final.
                      s.ScriptOnce(QStringLiteral("CREATE TABLE ETAPA_PARCIAL (A INTEGER);\n"
                                                  "CREATE GENERATOR GEN_ETAPA_PARCIAL;\nCOMMIT;\n"
                                                  "ALTER TABLE TB_UF ADD COLUNA_PARCIAL INTEGER;\nCOMMIT;\n"
                                                  "INSERT INTO ETAPA_PARCIAL VALUES (1);\nCOMMIT;"));
                      // Fails after the whole script has run, on a table that does not exist. Its
                      // text is what the error message has to end with, so that the user can see
                      // which statement was refused.
                      if (failHalfway)
                          s.Command(QStringLiteral("ALTER TABLE NAO_EXISTE ADD B INTEGER"));
                  },
                  false});
    setVersion(QStringLiteral("4.7.5.0"));
    EXPECT_FALSE(run(TFOLTRADBUpdate(steps)));
    EXPECT_EQ(version(), QStringLiteral("4.7.5.0"));
    EXPECT_EQ(
        m_db->count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ETAPA_PARCIAL'")), 0);
    EXPECT_EQ(m_db->count(
                  QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_ETAPA_PARCIAL'")),
              0);
    EXPECT_EQ(
        m_db->count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'COLUNA_PARCIAL'")),
        0);
    // One error for the whole failed run. It names the file, the step that failed and the version
    // the database stayed at, in that order, and closes with the refused statement.
    const QStringList errors = shown(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors.first().startsWith(QStringLiteral("A atualização do Banco de Dados \"") + m_db->path() +
                                  QStringLiteral("\" falhou na etapa da versão 4.7.5.5.\nO banco de dados ficou "
                                                 "na versão 4.7.5.0")))
        << errors.first().toStdString();
    EXPECT_TRUE(errors.first().endsWith(QStringLiteral("ALTER TABLE NAO_EXISTE ADD B INTEGER")));

    failHalfway = false;
    ASSERT_TRUE(run(TFOLTRADBUpdate(steps))) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    EXPECT_EQ(version(), QStringLiteral("4.7.5.5"));
    // Exactly one row shows that the step ran again from its start on a clean base. Anything left
    // by the first run would have stopped CREATE TABLE or given a second row.
    EXPECT_EQ(rows(QStringLiteral("SELECT A FROM ETAPA_PARCIAL")), QStringLiteral("1"));
}

// A new database put back by hand into the form an older version left: the tables and
// columns the later steps make are taken away, those they drop or rename are put back,
// the keys carry the names the engine made, and the version is the older one.
QStringList olderForm(const QString &version)
{
    const auto below = [&version](const char *v) {
        return TFOLTRADBUpdate::VersionBelow(version, QString::fromLatin1(v));
    };
    // The statements run in the order in which they are added, and several depend on that: a
    // column is renamed before it is dropped, and a table is altered before it is dropped.
    QStringList sql;
    // Tables of the later steps, children first, with their generators.
    struct Later {
        // since is the version of the step that makes the table, so the table goes only for
        // versions below it. generator is null when there is none to drop along with the table.
        const char *since, *table, *generator;
    };
    static const Later later[] = {
        {"4.7.4.7", "RISCO_MERCADO", "GEN_RISCO_MERCADO"},
        {"4.7.4.7", "RISCO_MERCADO_CONTA", nullptr},
        {"4.7.4.1", "CONTRATO", "GEN_CONTRATO"},
        {"4.7.4.2", "SALDO_PESL", "GEN_SALDO_PESL"},
        {"4.7.3.9", "INADIMPLENCIA_ADMBN", "GEN_INADIMPLENCIA_ADMBN"},
        {"4.7.3.3", "CREDITOS_DEBITOS_CRC", "GEN_CREDITOS_DEBITOS_CRC"},
        {"4.7.3.3", "CREDITOS_DEBITOS_CRC_TPL", nullptr},
        {"4.7.3.3", "FUNDOS_INVESTIMENTOS_CRC", "GEN_FUNDOS_INVESTIMENTOS_CRC"},
        {"4.7.3.3", "FUNDOS_INVESTIMENTOS_CRC_TPL", nullptr},
        {"4.7.0.0", "CONTRAPCORRESP2018", "GEN_CONTRAPCORRESP2018"},
        {"4.7.0.0", "CONTRAPEVENTO2018", "GEN_CONTRAPEVENTO2018"},
        {"4.6.5.0", "CORRESPCEDIDA", nullptr},
        {"4.6.4.0", "MODELOPADRAOCAPITAL", nullptr},
        {"4.4.4.0", "TAP", nullptr},
        {"4.4.3.0", "CPPERIODOCOBERTURA", nullptr},
        {"4.3.4.0", "COMPOSICAOPFCDA", nullptr},
        {"4.3.3.0", "SEGREGACAOCORRESP", nullptr},
        {"4.1.9.0", "MOVEVENTOINDENIZAVEL", nullptr},
        {"4.1.3.0", "QUADROANALITICO", nullptr},
        {"4.0.2.0", "SYSSEQUENCELOG", "SYSSEQUENCELOGID_GEN1"},
        {"4.0.2.0", "SYSSEQUENCE", "SYSSEQUENCEID_GEN0"},
    };
    for (const Later &l : later) {
        if (!below(l.since))
            continue;
        sql << QStringLiteral("DROP TABLE ") + QString::fromLatin1(l.table);
        // The generator goes after its table. A trigger that uses it would keep the engine from
        // dropping it, and the triggers of a table go with the table.
        if (l.generator)
            sql << QStringLiteral("DROP GENERATOR ") + QString::fromLatin1(l.generator);
    }
    struct Column {
        const char *since, *table, *column;
    };
    static const Column columns[] = {
        {"4.7.5.0", "FLUXO_CAIXA", "CODIGO"},
        {"4.6.6.0", "OPERADORA", "DTREGISTROCORRESPCEDIDA"},
        {"4.4.9.0", "COBERT_ASSIST", "VALORCONSULTAEI"},
        {"4.4.9.0", "COBERT_ASSIST", "VALORTERAPIAEI"},
        {"4.4.9.0", "COBERT_ASSIST", "VALOREXAMEEI"},
        {"4.4.9.0", "COBERT_ASSIST", "VALORINTERNEI"},
        {"4.4.9.0", "COBERT_ASSIST", "VALORATENDIMENTOEI"},
        {"4.4.9.0", "COBERT_ASSIST", "VALORDESPESASEI"},
        {"4.4.9.0", "COBERT_ASSIST", "TOTALEI"},
        {"4.4.8.0", "COBERT_ASSIST", "VALORTERAPIACC"},
        {"4.4.5.0", "COBERT_ASSIST", "VALORCONSULTACC"},
        {"4.4.5.0", "COBERT_ASSIST", "VALOREXAMECC"},
        {"4.4.5.0", "COBERT_ASSIST", "VALORINTERNCC"},
        {"4.4.5.0", "COBERT_ASSIST", "VALORATENDIMENTOCC"},
        {"4.4.5.0", "COBERT_ASSIST", "VALORDESPESASCC"},
        {"4.4.5.0", "COBERT_ASSIST", "TOTALCC"},
        {"4.3.7.0", "IDADE_SALDO_ATIVO_IN24", "CREDITO_OPERADORAS_PRE"},
        {"4.3.7.0", "IDADE_SALDO_ATIVO_IN24", "CREDITO_OPERADORAS_POS"},
        {"4.3.2.0", "SEGREGACAO", "VALOR_ATE_30DIASCA"},
        {"4.3.2.0", "SEGREGACAO", "VALOR_MAIS_30DIASCA"},
        {"4.2.9.0", "COBERT_ASSIST", "VALORCONSULTAAC"},
        {"4.2.9.0", "COBERT_ASSIST", "VALOREXAMEAC"},
        {"4.2.9.0", "COBERT_ASSIST", "VALORTERAPIAAC"},
        {"4.2.9.0", "COBERT_ASSIST", "VALORINTERNAC"},
        {"4.2.9.0", "COBERT_ASSIST", "VALORATENDIMENTOAC"},
        {"4.2.9.0", "COBERT_ASSIST", "VALORDESPESASAC"},
        {"4.2.9.0", "COBERT_ASSIST", "TOTALAC"},
        {"4.2.8.0", "OPERADORA", "BLOQUEAR_ENVIO_FINANCEIRO"},
    };
    for (const Column &c : columns)
        if (below(c.since))
            sql << QStringLiteral("ALTER TABLE %1 DROP %2")
                       .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.column));
    if (below("4.4.0.0")) // the older key of the taxes, under a name the engine made
        sql << QStringLiteral("ALTER TABLE TRIBUTO_SALDO DROP CONSTRAINT FK_TRIBUTO_SALDO")
            << QStringLiteral("ALTER TABLE TRIBUTO_SALDO ADD FOREIGN KEY (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) "
                              "REFERENCES TRIBUTO_CONTA (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA)");
    if (below("4.1.0.0"))
        sql << QStringLiteral("ALTER TABLE MOVPESLLANCAMENTO DROP CONSTRAINT UQ_MOVPESLLANCAMENTO_IDX0");
    if (below("4.0.8.0"))
        sql << QStringLiteral("DELETE FROM TB_MUNICIPIO WHERE ID_MUNICIPIO IN ('150475', '220672', '422000', '421265', "
                              "'431454', '500627')");
    // Goes the other way from its neighbours: the column is added, because older databases have it
    // and a new one does not. The update has to drop it for the catalogues to match.
    if (below("4.0.5.0"))
        sql << QStringLiteral("ALTER TABLE OPCAO ADD PASTAIMPORTABALANCETE VARCHAR(255)");
    if (below("4.0.3.0"))
        sql << QStringLiteral("DELETE FROM TB_TIPO_BEM_INVESTIMENTO WHERE ID_TIPO_BEM_INVESTIMENTO = 0");
    if (below("4.0.0.0")) { // unique indexes of the 3.x steps in place of the pairs of a new database
        // Both marks named %1 are filled by the one argument, which gives for example
        // UQ_CPRECEBER_IDX0 on CPRECEBER. The constraint and the index are separate objects and
        // each has to be dropped by its own statement.
        for (const char *t : {"MOVIMENTACAODIOPS", "CPRECEBER"})
            sql << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT UQ_%1_IDX0").arg(QString::fromLatin1(t))
                << QStringLiteral("DROP INDEX %1_IDX0").arg(QString::fromLatin1(t));
        sql << QStringLiteral("CREATE UNIQUE INDEX IDX_MOVIMENTACAODIOPS ON MOVIMENTACAODIOPS (ANO, CODIGO)");
        if (!below("3.7.2.0"))
            sql << QStringLiteral("CREATE UNIQUE INDEX IDX_CPRECEBER ON CPRECEBER (OPERADORAID, TRIMESTREID)");
    }
    if (below("3.8.0.0"))
        sql << QStringLiteral("ALTER TABLE OPCAO DROP PASTAIMPORTAXML");
    if (below("3.7.6.0"))
        sql << QStringLiteral("ALTER TABLE ATIVO_INVESTIMENTO DROP CNPJEMISSOR");
    if (below("3.7.4.0"))
        sql << QStringLiteral("ALTER TABLE OPCAO DROP BALANCETEZEROESQ");
    if (below("3.7.3.0"))
        sql << QStringLiteral("ALTER TABLE ATIVO_INVESTIMENTO DROP VINCULADO");
    if (below("3.6.6.0"))
        sql << QStringLiteral("ALTER TABLE OPCAO DROP CALCMOVPESLAUTO");
    if (below("3.1.9.0"))
        sql << QStringLiteral("DROP TABLE MOVPESLVALIDACAO");
    if (below("3.1.2.0")) { // the older names of the other-coverage columns
        static const char *renames[][2] = {{"VALORCONSULTAOU", "VALOROUTRASCONS"},
                                           {"VALOREXAMEOU", "VALOROUTROSEXAMES"},
                                           {"VALORTERAPIAOU", "VALOROUTRASTERAPIA"},
                                           {"VALORINTERNOU", "VALOROUTRASINTERN"},
                                           {"VALORATENDIMENTOOU", "VALOROUTROSATEND"},
                                           {"VALORDESPESASOU", "VALOROUTRASDESP"},
                                           {"TOTALOU", "VALORTTOUTRAS"}};
        for (const auto &r : renames)
            sql << QStringLiteral("ALTER TABLE COBERT_ASSIST ALTER COLUMN %1 TO %2")
                       .arg(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]));
    }
    // The table is made again without the columns CODIGO and TB_LUCRO_PREJUIZOID and without a
    // key. It is left empty, so the step has to supply the lines itself.
    if (below("3.0.8.0")) // the profit-and-loss list before its code and its key
        sql << QStringLiteral("DROP TABLE TB_LUCRO_PREJUIZO")
            << QStringLiteral("CREATE TABLE TB_LUCRO_PREJUIZO (ID_IDENTIFICADOR VARCHAR(35), ANO VARCHAR(4), "
                              "ID_SEQUENCIA VARCHAR(2), DESCRICAO VARCHAR(50))");
    if (!below("3.0.4.0")) // the movement codes as 3.0.4.0 made them: the year may be empty
        sql << QStringLiteral("ALTER TABLE MOVIMENTACAODIOPS ALTER ANO DROP NOT NULL");
    // Three characters are needed to hold the older words, where a new database has a narrower
    // column. The update must bring the column back to that width for the two shapes to match.
    if (below("3.1.0.0")) // the own-network mark still held "Sim" and "Não"
        sql << QStringLiteral("ALTER TABLE ATIVO_IMOBILIARIO ALTER COLUMN REDE_PROPRIA TYPE VARCHAR(3)");
    if (below("3.0.1.0")) // the other-coverage columns, under the names of 3.0.1.0
        for (const char *c : {"VALOROUTRASCONS",
                              "VALOROUTROSEXAMES",
                              "VALOROUTRASTERAPIA",
                              "VALOROUTRASINTERN",
                              "VALOROUTROSATEND",
                              "VALOROUTRASDESP",
                              "VALORTTOUTRAS"})
            sql << QStringLiteral("ALTER TABLE COBERT_ASSIST DROP %1").arg(QString::fromLatin1(c));
    if (below("2.8.6.0"))
        sql << QStringLiteral("ALTER TABLE OPERADORA DROP DTREGISTRO");
    if (below("2.8.5.0"))
        sql << QStringLiteral("ALTER TABLE ATIVO_IMOBILIARIO DROP ASSISTENCIAL");
    // Reference rows of the later layout years.
    const QString year = version.left(1) == u"3" ? QStringLiteral("2017") : QStringLiteral("2018");
    sql << QStringLiteral("DELETE FROM PLANOCONTAPERIODO WHERE PERIODO >= '%1'").arg(year)
        << QStringLiteral("DELETE FROM MOVIMENTACAODIOPS WHERE ANO >= '%1'").arg(year);
    // Tables the steps of 2.8.0.0 to 3.0.4.0 make, in the form they made them; children first.
    static const Later made[] = {{"2.8.3.0", "CPRECEBERLANCAMENTO", nullptr},
                                 {"2.8.2.0", "CPRECEBER", nullptr},
                                 {"2.8.0.0", "CPREPASSAR", nullptr},
                                 {"2.8.4.0", "MOVPESLLANCAMENTO", nullptr},
                                 {"2.9.0.0", "TB_FLUXOCAIXA", nullptr},
                                 {"3.0.4.0", "MOVIMENTACAODIOPS", nullptr}};
    for (const Later &l : made)
        if (below(l.since))
            sql << QStringLiteral("DROP TABLE ") + QString::fromLatin1(l.table);
    if (below("4.0.0.0")) // the version still lives in the legacy table
        sql << QStringLiteral("DROP TABLE DBINFO") << QStringLiteral("CREATE TABLE VERSAO (VERSAO VARCHAR(10))")
            << QStringLiteral("INSERT INTO VERSAO VALUES ('%1')").arg(version);
    else
        sql << QStringLiteral("UPDATE DBINFO SET VERSION = '%1'").arg(version);
    return sql;
}

class OlderVersions : public OlderStepsTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(OlderVersions, DatabaseReachesTheCatalogueOfANewDatabase)
{
    const QString from = QString::fromLatin1(GetParam());
    // The older form comes first and the rows after it, so that the rows are written into the
    // older tables and go through the steps like a user's data.
    exec(olderForm(from));
    // Both quarters lie before 201901, so the step that removes later quarters leaves the operator
    // alone and does not add OPERADORA to the notice.
    addOperator(QStringLiteral("000001"), {QStringLiteral("201604"), QStringLiteral("201701")});
    exec({QStringLiteral("INSERT INTO OPERADORA_TELEFONE (OPERADORA_TELEFONEID, ID_OPERADORA, ID_TRIMESTRE, NUMERO) "
                         "VALUES (1, '000001', '201701', '33334444')"),
          QStringLiteral("INSERT INTO OPERADORA_TELEFONE (OPERADORA_TELEFONEID, ID_OPERADORA, ID_TRIMESTRE, NUMERO) "
                         "VALUES (2, '999999', '201701', '55556666')")});
    ASSERT_TRUE(run(TFOLTRADBUpdate())) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
    EXPECT_TRUE(shown(QStringLiteral("error")).isEmpty()) << shown(QStringLiteral("error")).join(u'\n').toStdString();

    TestDatabase fresh(TDatabaseContent::Template, QStringLiteral("nova"));
    {
        QSqlDatabase h = fresh.handle();
        ASSERT_TRUE(TFOLTRADBUpdate().Execute(h));
    }
    // The shapes are compared and not the full catalogues: the steps of an older path give some
    // keys, indexes and triggers other names than the template does, and those names are not meant
    // to match.
    const QStringList updated = shapeOf(m_db->handle());
    const QStringList created = shapeOf(fresh.handle());
    EXPECT_GT(created.size(), 1000);
    EXPECT_EQ(minus(updated, created), QStringList()) << minus(updated, created).join(u'\n').toStdString();
    EXPECT_EQ(minus(created, updated), QStringList()) << minus(created, updated).join(u'\n').toStdString();
    EXPECT_EQ(updated.size(), created.size());

    // Below 4.0.1.0 the orphan phone went; the user was told once what went and where
    // the copy is.
    const bool orphansGo = TFOLTRADBUpdate::VersionBelow(from, QStringLiteral("4.0.1.0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO FROM OPERADORA_TELEFONE ORDER BY 1")),
              orphansGo ? QStringLiteral("33334444") : QStringLiteral("33334444 55556666"));
    const QStringList notices = updateNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(QStringLiteral("foi atualizado da versão ") + from))
        << notices.first().toStdString();
    // Compares two truth values, so it checks both directions: the line must be in the notice when
    // the phone was removed, and must be absent when the phone stayed.
    EXPECT_EQ(notices.first().contains(QStringLiteral("\n- OPERADORA_TELEFONE: 1 linha")), orphansGo)
        << notices.first().toStdString();
    EXPECT_TRUE(notices.first().contains(QStringLiteral("-versao-") + from + u'-')) << notices.first().toStdString();
    // A second opening changes nothing more.
    ASSERT_TRUE(run(TFOLTRADBUpdate())) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    // Compares the whole sorted list with the one from the first opening, so a step that added an
    // index or a trigger again under another name would show up as an extra line.
    EXPECT_EQ(shapeOf(m_db->handle()), updated);
}

INSTANTIATE_TEST_SUITE_P(Versions,
                         OlderVersions,
                         ::testing::Values("2.7.9.0", "3.0.7.0", "3.9.0.0", "4.0.5.0"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return QString::fromLatin1(info.param).remove(u'.').toStdString();
                         });

TEST_F(OlderStepsTest, RowsThatWouldBreakTheKeysOfANewDatabaseGoAndAreReported)
{
    // A database of this version, then the three weaker keys, the year that may be empty
    // and the wide own-network mark of the oldest databases, with rows that break the
    // keys of a new database.
    ASSERT_TRUE(run(TFOLTRADBUpdate())) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    // The opening pass may already have shown something. Clearing the history makes the later
    // count of one notice apply to the second pass alone.
    m_ui->ClearHistory();
    addOperator(QStringLiteral("000001"), {QStringLiteral("201701")});
    // Takes away the unique constraints that would refuse the rows below. The index on
    // MOVPESLLANCAMENTO comes back under the name it had but without being unique, so finding an
    // index of that name does not prove that the key is there.
    exec({QStringLiteral("ALTER TABLE CPREPASSAR DROP CONSTRAINT UQ_CPREPASSAR_IDX0"),
          QStringLiteral("DROP INDEX CPREPASSAR_IDX0"),
          QStringLiteral("ALTER TABLE TB_FLUXOCAIXA DROP CONSTRAINT UQ_TB_FLUXOCAIXA_IDX0"),
          QStringLiteral("DROP INDEX TB_FLUXOCAIXA_IDX0"),
          QStringLiteral("ALTER TABLE MOVPESLLANCAMENTO DROP CONSTRAINT UQ_MOVPESLLANCAMENTO_IDX0"),
          QStringLiteral("DROP INDEX MOVPESLLANCAMENTO_IDX0"),
          QStringLiteral(
              "CREATE INDEX MOVPESLLANCAMENTO_IDX0 ON MOVPESLLANCAMENTO (ID_OPERADORA, ANOMES, IDENTIFICADOR)"),
          QStringLiteral("ALTER TABLE MOVIMENTACAODIOPS ALTER ANO DROP NOT NULL"),
          QStringLiteral("ALTER TABLE ATIVO_IMOBILIARIO ALTER COLUMN REDE_PROPRIA TYPE VARCHAR(3)")});
    // The key is made of the three values after the number. Rows 1, 2 and 3 share one, so 3 stays,
    // and 4 has a quarter of its own. Rows 5 and 6 are equal with an empty part, so 6 stays, while
    // 7 and 8 are empty throughout and both stay. Three rows go: 1, 2 and 5.
    exec({QStringLiteral("INSERT INTO CPREPASSAR VALUES (1, '000001', '201701', 'A_VENCER', 1)"),
          QStringLiteral("INSERT INTO CPREPASSAR VALUES (2, '000001', '201701', 'A_VENCER', 2)"),
          QStringLiteral("INSERT INTO CPREPASSAR VALUES (3, '000001', '201701', 'A_VENCER', 3)"),
          QStringLiteral("INSERT INTO CPREPASSAR VALUES (4, '000001', '201702', 'A_VENCER', 4)"),
          // The engine takes an empty value of a key as equal to another, unless all are empty.
          QStringLiteral("INSERT INTO CPREPASSAR VALUES (5, '000001', '201701', NULL, 5)"),
          QStringLiteral("INSERT INTO CPREPASSAR VALUES (6, '000001', '201701', NULL, 6)"),
          QStringLiteral("INSERT INTO CPREPASSAR VALUES (7, NULL, NULL, NULL, 7)"),
          QStringLiteral("INSERT INTO CPREPASSAR VALUES (8, NULL, NULL, NULL, 8)"),
          QStringLiteral("INSERT INTO MOVPESLLANCAMENTO VALUES (1, '000001', '201701', 10, 'SI_MES')"),
          QStringLiteral("INSERT INTO MOVPESLLANCAMENTO VALUES (2, '000001', '201701', 20, 'SI_MES')"),
          QStringLiteral(
              "INSERT INTO TB_FLUXOCAIXA (TB_FLUXOCAIXAID, ANO, ID_IDENTIFICADOR, ID_SEQUENCIA, DESCRICAO, CODIGO) "
              "SELECT FIRST 1 99999, ANO, ID_IDENTIFICADOR, ID_SEQUENCIA, DESCRICAO, CODIGO FROM TB_FLUXOCAIXA "
              "ORDER BY TB_FLUXOCAIXAID"),
          QStringLiteral("INSERT INTO MOVIMENTACAODIOPS (MOVIMENTACAODIOPSID, ANO, CODIGO) VALUES (999999, NULL, 1)")});
    // "Sim" becomes S, "Não" and "N" become N, and "xyz" fits neither, so it is emptied and
    // reported. The last mark is already NULL and stays so without a report, which is why the
    // notice counts one row.
    const char *marks[][2] = {{"1", "Sim"}, {"2", "Não"}, {"3", "N"}, {"4", "xyz"}, {"5", nullptr}};
    for (const auto &m : marks)
        exec({QStringLiteral(
                  "INSERT INTO ATIVO_IMOBILIARIO (ID_OPERADORA, ID_TRIMESTRE, ID_RGI, REDE_PROPRIA, VALOR_CONTABIL) "
                  "VALUES ('000001', '201701', '%1', %2, %1)")
                  .arg(QString::fromLatin1(m[0]),
                       m[1] ? QStringLiteral("'") + QString::fromUtf8(m[1]) + QStringLiteral("'")
                            : QStringLiteral("NULL"))});
    // Counted after the repeated line was added, so one less than this is the number the template
    // had. The update has to remove one line of the pair and no other.
    const QString fluxo = rows(QStringLiteral("SELECT COUNT(*) FROM TB_FLUXOCAIXA"));
    // Set back below the step that mends the keys, since the first pass has already recorded the
    // present version and that step would otherwise not be due again.
    setVersion(QStringLiteral("4.7.6.4"));
    ASSERT_TRUE(run(TFOLTRADBUpdate())) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());

    // The last row written of each repeated key stays; the rows of a key all empty stay.
    EXPECT_EQ(rows(QStringLiteral("SELECT CPREPASSARID FROM CPREPASSAR ORDER BY 1")), QStringLiteral("3 4 6 7 8"));
    EXPECT_EQ(rows(QStringLiteral("SELECT MOVPESLLANCAMENTOID, CAST(VALOR AS INTEGER) FROM MOVPESLLANCAMENTO")),
              QStringLiteral("2|20"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TB_FLUXOCAIXA")), QString::number(fluxo.toInt() - 1));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTACAODIOPS WHERE ANO IS NULL")), QStringLiteral("0"));
    // VALOR_CONTABIL was filled with the same number as ID_RGI. Reading both back shows that each
    // converted mark stayed with its own row and that the other values survived the change of the
    // column.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_RGI, REDE_PROPRIA, CAST(VALOR_CONTABIL AS INTEGER) FROM ATIVO_IMOBILIARIO "
                                  "ORDER BY 1")),
              QStringLiteral("1|S|1 2|N|2 3|N|3 4|<null>|4 5|<null>|5"));
    // Told once, with the rows that went and the value that did not fit.
    const QStringList notices = updateNotices();
    ASSERT_EQ(notices.size(), 1);
    for (const char *line : {"\n- CPREPASSAR: 3 linhas",
                             "\n- MOVPESLLANCAMENTO: 1 linha",
                             "\n- TB_FLUXOCAIXA: 1 linha",
                             "\n- MOVIMENTACAODIOPS: 1 linha",
                             "\n- ATIVO_IMOBILIARIO.REDE_PROPRIA: 1 linha"})
        EXPECT_TRUE(notices.first().contains(QString::fromUtf8(line))) << line << "\n" << notices.first().toStdString();

    // The catalogue of a new database, names of keys and indexes and the place of the column included.
    TestDatabase fresh(TDatabaseContent::Template, QStringLiteral("nova"));
    {
        QSqlDatabase h = fresh.handle();
        ASSERT_TRUE(TFOLTRADBUpdate().Execute(h));
    }
    const QStringList updated = catalogue(m_db->handle());
    const QStringList created = catalogue(fresh.handle());
    EXPECT_EQ(minus(updated, created), QStringList()) << minus(updated, created).join(u'\n').toStdString();
    EXPECT_EQ(minus(created, updated), QStringList()) << minus(created, updated).join(u'\n').toStdString();
    // The catalogue lines do not carry positions, so this is asked apart. A column that is made
    // anew goes to the end of its table unless it is moved back, and the two lists would be equal
    // all the same.
    const QString position = QStringLiteral(
        "SELECT RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
        "'ATIVO_IMOBILIARIO' AND RDB$FIELD_NAME = 'REDE_PROPRIA'");
    EXPECT_EQ(rows(position), fresh.scalar(position));

    // Each later opening finds it done and says nothing more.
    m_ui->ClearHistory();
    ASSERT_TRUE(run(TFOLTRADBUpdate())) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    EXPECT_EQ(catalogue(m_db->handle()), updated);
    EXPECT_TRUE(updateNotices().isEmpty());
}

// Whether the bytes hold the text in one of the forms a program may write it in.
bool holdsText(const QByteArray &bytes, const QString &text)
{
    // The third form is UTF-16 in the byte order of the machine, two bytes for each unit and
    // without a terminator. For a text of plain ASCII letters the Latin-1 and UTF-8 forms are the
    // same bytes, and they differ only with accents.
    const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes.contains(text.toLatin1()) || bytes.contains(text.toUtf8()) || bytes.contains(utf16);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes, in which no text is ever found. The caller
    // has to make sure the result is not empty before it trusts a search that finds nothing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(OlderStepsTest, ClearPasswordsOfAnOlderDatabaseAreProtectedByTheUpdateAndLeaveNoTrace)
{
    TempFolder keys;
    KVSecret::SetKeyFile(keys.file(QStringLiteral("senhas.key")));
    // Declared after keys and therefore destroyed before it, so the key file setting is cleared
    // while the folder still exists. Being a destructor, it also runs when an ASSERT leaves the
    // test early.
    struct ResetKey {
        ~ResetKey() { KVSecret::SetKeyFile(QString()); }
    } resetKey;
    // The two texts differ, so values written to the wrong column would be noticed, and they are
    // long enough not to turn up by chance in the bytes of a database.
    const QString proxy = QStringLiteral("ProxyClara-7391");
    const QString smtp = QStringLiteral("SmtpClara-2846");
    // The other rows go first, so that the single row left is the one that the queries without a
    // condition read back below.
    exec(
        {QStringLiteral("DELETE FROM OPCAO"),
         QStringLiteral("INSERT INTO OPCAO (OPCAOID, PROXYSENHA, SMTPSENHA) VALUES (1, '%1', '%2')").arg(proxy, smtp)});
    setVersion(QStringLiteral("4.7.5.0"));
    ASSERT_TRUE(run(TFOLTRADBUpdate())) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    EXPECT_EQ(version(), TFOLTRADBUpdate::CurrentVersion());
    EXPECT_TRUE(shown(QStringLiteral("message")).isEmpty())
        << shown(QStringLiteral("message")).join(u'\n').toStdString();

    const QString storedProxy = m_db->scalar(QStringLiteral("SELECT PROXYSENHA FROM OPCAO"));
    const QString storedSmtp = m_db->scalar(QStringLiteral("SELECT SMTPSENHA FROM OPCAO"));
    EXPECT_TRUE(KVSecret::IsProtected(storedProxy));
    EXPECT_EQ(KVSecret::Unprotect(storedProxy), proxy);
    EXPECT_EQ(KVSecret::Unprotect(storedSmtp), smtp);

    // Neither the file nor a backup of it holds the clear values, not even in the old
    // record versions the update left.
    m_db->handle().close();
    // Read with the connection closed, so that the search covers what is on disk and not a state
    // with changed pages still in the engine's memory.
    const QByteArray file = fileBytes(m_db->path());
    // Must stop the test here: with an empty result, the searches below would find nothing and
    // pass without having looked at the file.
    ASSERT_FALSE(file.isEmpty());
    EXPECT_FALSE(holdsText(file, proxy));
    EXPECT_FALSE(holdsText(file, smtp));
    const QString backup = keys.file(QStringLiteral("copia.zip"));
    ASSERT_TRUE(TKVBackup(m_db->path(), backup).Backup());
    EXPECT_EQ(fileMode(backup), 0600);
    const QString inflated = keys.file(QStringLiteral("expandido.foltrad"));
    // The backup is compressed, and a clear text inside it would hardly be found as such. Only the
    // expanded bytes give the search a meaning.
    ASSERT_TRUE(TKVFile::FileUnZip(backup, inflated));
    EXPECT_EQ(fileMode(inflated), 0600);
    const QByteArray expanded = fileBytes(inflated);
    // The same size as the database file: the backup holds the whole file, including the space
    // where older record versions lie, and so that space is searched as well.
    EXPECT_EQ(expanded.size(), file.size());
    EXPECT_FALSE(holdsText(expanded, proxy));
    EXPECT_FALSE(holdsText(expanded, smtp));
    EXPECT_FALSE(holdsText(fileBytes(backup), proxy));
    m_db->connection()->Open(); // the backup closed the program's connection
}

// A database below 3.0.8.0 once failed at every opening: the step wrote a key column
// that only 4.0.1.0 adds.
TEST_F(OlderStepsTest, ProfitAndLossListOfADatabaseBelow3080)
{
    exec({QStringLiteral("DROP TABLE TB_LUCRO_PREJUIZO"),
          QStringLiteral("CREATE TABLE TB_LUCRO_PREJUIZO (ID_IDENTIFICADOR VARCHAR(35), ANO VARCHAR(4), "
                         "ID_SEQUENCIA VARCHAR(2), DESCRICAO VARCHAR(50))"),
          QStringLiteral("INSERT INTO TB_LUCRO_PREJUIZO VALUES ('ANTIGO', '2008', '01', 'Antigo')")});
    ASSERT_TRUE(runSteps({QStringLiteral("3.0.8.0")})) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.8.0"));
    EXPECT_EQ(m_db->count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                         "'TB_LUCRO_PREJUIZO' AND RDB$FIELD_NAME = 'TB_LUCRO_PREJUIZOID'")),
              0);
    // Taken before the next step runs and compared with the number of keys afterwards. More than
    // ten shows that the step supplied a list of its own, and the absence of ANTIGO shows that it
    // replaced the old one.
    const int lines = m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_LUCRO_PREJUIZO WHERE CODIGO IS NOT NULL"));
    EXPECT_GT(lines, 10);
    EXPECT_EQ(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_LUCRO_PREJUIZO WHERE ID_IDENTIFICADOR = 'ANTIGO'")),
              0);
    // 4.0.1.0 then numbers the lines as the table's key.
    ASSERT_TRUE(runSteps({QStringLiteral("4.0.1.0")})) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    // As many different keys as there were lines with a code, starting at 1. With 20 lines the
    // expected text would be "20|1". A line without a key or a key used twice would lower the
    // first number.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT COUNT(DISTINCT TB_LUCRO_PREJUIZOID), MIN(TB_LUCRO_PREJUIZOID) FROM TB_LUCRO_PREJUIZO")),
              QString::number(lines) + QStringLiteral("|1"));
}

struct StepCase {
    // The last two arguments have defaults, so a case that shows no message and needs no reference
    // file ends after its checks.
    StepCase(const char *name_,
             QStringList steps_,
             QStringList prepare_,
             QList<std::pair<QString, QString>> checks_,
             int notices_ = 0,
             QList<std::pair<QString, QString>> files_ = {})
        : name(name_), steps(std::move(steps_)), prepare(std::move(prepare_)), checks(std::move(checks_)),
          notices(notices_), files(std::move(files_))
    {
    }
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and no
    // two cases may share it.
    const char *name;
    // The highest version has to stand last, because the test expects the database to end at that
    // one. The order of the run itself comes from the register.
    QStringList steps;
    QStringList prepare;
    QList<std::pair<QString, QString>> checks; // query, its rows
    int notices;                               // message boxes shown
    QList<std::pair<QString, QString>> files;  // of the reference folder: name, text
};

// GoogleTest finds this by the type of its argument when it prints a parameter. Without it the
// object would be printed as raw bytes.
void PrintTo(const StepCase &c, std::ostream *os) { *os << c.name; }

// Reads the text as UTF-8, since account names and expected results contain accents that a Latin-1
// conversion would turn into other characters.
QString s(const char *text) { return QString::fromUtf8(text); }

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << s(i);
    return out;
}

// The operator and quarter to which the rows of several cases belong. It is a plain text and not a
// QString, so it can stand among the literals passed to list.
const char *const kOperator =
    "INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME) VALUES ('000001', '201901', 'A')";

// Each case starts from a new template database, so prepare has to undo by itself what the step is
// to do. In the first case the step turns the sign of account 251 of RN472 from "-" to "+" and
// that of account 6 to "+-", while account 7 and the same account 6 under RN435 keep "+". Accounts
// are texts, so 251 sorts before 6. Rows that must stay as they are belong in a case as much as
// those that change.
const StepCase kCases[] = {
    // clang-format off
    {"Sinais4744",
     {s("4.7.4.4")},
     list({"INSERT INTO PLANOCONTAESTRUTURA VALUES (1, 'RN472', '251', 'a', '-')",
           "INSERT INTO PLANOCONTAESTRUTURA VALUES (2, 'RN472', '6', 'b', '+')",
           "INSERT INTO PLANOCONTAESTRUTURA VALUES (3, 'RN472', '7', 'c', '+')",
           "INSERT INTO PLANOCONTAESTRUTURA VALUES (4, 'RN435', '6', 'd', '+')"}),
     {{s("SELECT PLANOCONTAID, ID_CONTA, SINAL FROM PLANOCONTAESTRUTURA ORDER BY 1, 2"),
       s("RN435|6|+ RN472|251|+ RN472|6|+- RN472|7|+")}}},
    {"CodigosFluxoCaixa4750",
     {s("4.7.5.0")},
     list({"ALTER TABLE FLUXO_CAIXA DROP CODIGO", kOperator,
           "INSERT INTO FLUXO_CAIXA (ID_OPERADORA, ID_TRIMESTRE, ID_IDENTIFICADOR, ID_SEQUENCIA) VALUES ('000001', "
           "'201901', 'X1', 'A00')",
           "INSERT INTO FLUXO_CAIXA (ID_OPERADORA, ID_TRIMESTRE, ID_IDENTIFICADOR, ID_SEQUENCIA) VALUES ('000001', "
           "'201901', 'X2', 'C06')",
           "INSERT INTO FLUXO_CAIXA (ID_OPERADORA, ID_TRIMESTRE, ID_IDENTIFICADOR, ID_SEQUENCIA) VALUES ('000001', "
           "'201901', 'X3', 'Z99')",
           "UPDATE TB_FLUXOCAIXA SET CODIGO = NULL WHERE ID_SEQUENCIA IN ('A00', 'T00')"}),
     {{s("SELECT ID_SEQUENCIA, CODIGO FROM FLUXO_CAIXA ORDER BY 1"), s("A00|100 C06|304 Z99|<null>")},
      {s("SELECT DISTINCT CODIGO FROM TB_FLUXOCAIXA WHERE ID_SEQUENCIA IN ('A00', 'T00') ORDER BY 1"), s("100 400")}}},
    {"CorrecoesRN435_4660",
     {s("4.6.6.0")},
     list({"ALTER TABLE OPERADORA DROP DTREGISTROCORRESPCEDIDA",
           "INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME) VALUES ('000001', '201804', 'A')", kOperator,
           "INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME) VALUES ('000002', '201901', 'B')",
           "INSERT INTO PLANOCONTAESTRUTURA VALUES (1, 'RN435', '311112088', 'Antiga', '+')",
           "INSERT INTO PLANOCONTAESTRUTURA VALUES (2, 'RN435', '311111066', 'Sai', '+')",
           "INSERT INTO PLANOCONTAESTRUTURA VALUES (3, 'RN435', '31111203', 'Velha', '-')",
           "INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) VALUES ('000001', '201804', '311111066')",
           "INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) VALUES ('000001', '201901', '311111066')",
           "INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) VALUES ('000001', '201901', '1')"}),
     {{s("SELECT ID_CONTA, DESCRICAO, SINAL FROM PLANOCONTAESTRUTURA ORDER BY 1"),
       s("31111203|Planos Coletivos por Adesão|+ 311112088|(-) Ajuste por Glosa|-")},
      {s("SELECT ID_OPERADORA, ID_TRIMESTRE, ID_CONTA, CAST(SALDO_FINAL AS INTEGER) FROM BALANCETE ORDER BY 1, 2, 3"),
       s("000001|201804|311111066|<null> 000001|201901|1|<null> 000001|201901|31111203|0")},
      {s("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'OPERADORA' AND "
         "RDB$FIELD_NAME = 'DTREGISTROCORRESPCEDIDA'"),
       s("1")}}},
    {"TrimestresDepoisDe201901_4670",
     {s("4.6.7.0")},
     list({"INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME, ID_MODALIDADE) VALUES ('000001', '201804', 'A', "
           "'MEDGR')",
           "INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME, ID_MODALIDADE) VALUES ('000001', '201901', 'A', "
           "'MEDGR')",
           "INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME, ID_MODALIDADE) VALUES ('000001', '201902', 'A', "
           "'MEDGR')",
           "INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME, ID_MODALIDADE) VALUES ('000001', '202001', 'A', "
           "'MEDGR')",
           "INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) VALUES ('000001', '202001', '1')"}),
     {{s("SELECT ID_TRIMESTRE FROM OPERADORA ORDER BY 1"), s("201804 201901")},
      {s("SELECT COUNT(*) FROM BALANCETE"), s("0")},
      {s("SELECT ID_TRIMESTRE, IIF(COUNT(*) > 0, 'com linhas', 'sem') FROM COBERT_ASSIST GROUP BY 1 ORDER BY 1"),
       s("201901|com linhas")}}},
    {"Tabelas2018RecriadasVazias4700",
     {s("4.7.0.0")},
     list({kOperator,
           "INSERT INTO CONTRAPCORRESP2018 (ID_OPERADORA, ID_TRIMESTRE, CONTA) VALUES ('000001', '201901', '1')",
           "INSERT INTO CONTRAPEVENTO2018 (ID_OPERADORA, ID_TRIMESTRE, CONTA) VALUES ('000001', '201901', '1')"}),
     {{s("SELECT (SELECT COUNT(*) FROM CONTRAPCORRESP2018), (SELECT COUNT(*) FROM CONTRAPEVENTO2018) FROM "
         "RDB$DATABASE"),
       s("0|0")},
      {s("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME STARTING WITH 'CONTRAP' ORDER BY 1"),
       s("TGR_CONTRAPCORRESP2018 TGR_CONTRAPEVENTO2018")}}},
    {"CopiaDosCodigos4120Com4170NaoAcrescentaNada",
     {s("4.1.2.0"), s("4.1.7.0")},
     list({"DELETE FROM MOVIMENTACAODIOPS WHERE ANO = '2017'"}),
     // Every 2016 code of the copied ranges once in 2017.
     {{s("SELECT IIF(a = b AND b = c AND a > 0, 'uma vez cada', a || '/' || b || '/' || c) FROM (SELECT "
         "(SELECT COUNT(*) FROM MOVIMENTACAODIOPS WHERE ANO = '2017') a, (SELECT COUNT(*) FROM MOVIMENTACAODIOPS "
         "WHERE ANO = '2016' AND (CODIGO BETWEEN 33 AND 60 OR CODIGO > 64)) b, (SELECT COUNT(DISTINCT CODIGO) FROM "
         "MOVIMENTACAODIOPS WHERE ANO = '2017') c FROM RDB$DATABASE)"),
       s("uma vez cada")},
      // The newer analytic table is left as it is.
      {s("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'QUADROANALITICO' AND "
         "RDB$FIELD_NAME IN ('CODIGO', 'IDENTIFICADOR', 'DESCRICAO')"),
       s("CODIGO")}}},
    {"QuadroAnaliticoAntigo4170",
     {s("4.1.7.0")},
     list({"DROP TABLE QUADROANALITICO",
           "CREATE TABLE QUADROANALITICO (QUADROANALITICOID INTEGER NOT NULL PRIMARY KEY, ID_OPERADORA VARCHAR(6), "
           "ID_TRIMESTRE VARCHAR(6), IDENTIFICADOR VARCHAR(2), DESCRICAO VARCHAR(60))",
           "INSERT INTO QUADROANALITICO VALUES (1, '000001', '201701', '01', 'a')",
           "INSERT INTO QUADROANALITICO VALUES (2, '000001', '201701', '02', 'b')",
           "INSERT INTO QUADROANALITICO VALUES (3, '000001', '201701', '03', 'c')"}),
     {{s("SELECT QUADROANALITICOID, CODIGO FROM QUADROANALITICO ORDER BY 1"), s("1|80 2|81 3|-1")},
      {s("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'QUADROANALITICO' AND "
         "RDB$FIELD_NAME IN ('IDENTIFICADOR', 'DESCRICAO')"),
       s("0")}}},
    {"ChavesAutoNumeradas4010ComObjetosQueFaltam",
     {s("4.0.1.0")},
     list({"DROP TABLE DE_PARA",
           "CREATE TABLE DE_PARA (ID_CONTA_SPC VARCHAR(20), ID_CONTA_ANS VARCHAR(20), DESCRICAO_SPC VARCHAR(100), "
           "DESCRICAO_ANS VARCHAR(100))",
           "INSERT INTO DE_PARA (ID_CONTA_SPC) VALUES ('a')", "INSERT INTO DE_PARA (ID_CONTA_SPC) VALUES ('b')",
           "CREATE GENERATOR ID_GEN", kOperator,
           "INSERT INTO OPERADORA_TELEFONE (OPERADORA_TELEFONEID, ID_OPERADORA, ID_TRIMESTRE) VALUES (1, '000001', "
           "'201901')",
           "INSERT INTO OPERADORA_TELEFONE (OPERADORA_TELEFONEID, ID_OPERADORA, ID_TRIMESTRE) VALUES (2, '999999', "
           "'201901')"}),
     {{s("SELECT DE_PARAID, ID_CONTA_SPC FROM DE_PARA ORDER BY 1"), s("1|a 2|b")},
      {s("SELECT TRIM(g.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$INDEX_SEGMENTS g ON g.RDB$INDEX_NAME "
         "= "
         "rc.RDB$INDEX_NAME WHERE rc.RDB$RELATION_NAME = 'DE_PARA' AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
       s("DE_PARAID")},
      {s("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('ID_GEN', 'GEN_DE_PARAID')"), s("0")},
      {s("SELECT OPERADORA_TELEFONEID FROM OPERADORA_TELEFONE"), s("1")},
      {s("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'FKOPERADORA_TELEFONE'"), s("1")}}},
    {"DuplicadosSegregacaoBeneficiario2790",
     {s("2.7.9.0")},
     list({"ALTER TABLE SEGREGACAO_BENEFICIARIO DROP CONSTRAINT UQ_SEGREGACAO_BENEFICIARIO_IDX0",
           "DROP INDEX SEGREGACAO_BENEFICIARIO_IDX0",
           "INSERT INTO SEGREGACAO_BENEFICIARIO VALUES (1, '000001', '2018', 5)",
           "INSERT INTO SEGREGACAO_BENEFICIARIO VALUES (2, '000001', '2018', 100000)",
           "INSERT INTO SEGREGACAO_BENEFICIARIO VALUES (3, '000001', '2018', 7)",
           "INSERT INTO SEGREGACAO_BENEFICIARIO VALUES (4, '000002', '2018', 100000)",
           "INSERT INTO SEGREGACAO_BENEFICIARIO VALUES (5, '000002', '2018', 100000)"}),
     {{s("SELECT ID_OPERADORA, QTD_BENEFICIARIO FROM SEGREGACAO_BENEFICIARIO ORDER BY 1"), s("000001|7 000002|100000")},
      {s("SELECT RDB$UNIQUE_FLAG FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_SEGREGACAO_BENEFICIARIO'"), s("1")}}},
    {"RenomeiaColunasCoberturaAssistencial3120",
     {s("3.1.2.0")},
     list({"ALTER TABLE COBERT_ASSIST ALTER COLUMN VALORCONSULTAOU TO VALOROUTRASCONS",
           "ALTER TABLE COBERT_ASSIST ALTER COLUMN VALOREXAMEOU TO VALOROUTROSEXAMES",
           "ALTER TABLE COBERT_ASSIST ALTER COLUMN VALORTERAPIAOU TO VALOROUTRASTERAPIA",
           "ALTER TABLE COBERT_ASSIST ALTER COLUMN VALORINTERNOU TO VALOROUTRASINTERN",
           "ALTER TABLE COBERT_ASSIST ALTER COLUMN VALORATENDIMENTOOU TO VALOROUTROSATEND",
           "ALTER TABLE COBERT_ASSIST ALTER COLUMN VALORDESPESASOU TO VALOROUTRASDESP",
           "ALTER TABLE COBERT_ASSIST ALTER COLUMN TOTALOU TO VALORTTOUTRAS", kOperator,
           "INSERT INTO COBERT_ASSIST (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA, VALOROUTRASCONS, VALORTTOUTRAS) "
           "VALUES ('000001', '201901', '1', 12.5, 3)"}),
     {{s("SELECT CAST(VALORCONSULTAOU * 10 AS INTEGER), CAST(TOTALOU AS INTEGER) FROM COBERT_ASSIST"), s("125|3")},
      {s("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'COBERT_ASSIST' AND RDB$FIELD_NAME IN "
         "('VALORCONSULTAOU', 'VALOREXAMEOU', 'VALORTERAPIAOU', 'VALORINTERNOU', 'VALORATENDIMENTOOU', "
         "'VALORDESPESASOU', 'TOTALOU')"),
       s("7")}}},
    {"NumerosDaOperadora3790",
     {s("3.7.9.0")},
     list({"ALTER TABLE OPERADORA ALTER COLUMN NUMERO TO NUMERO_LONGO", "ALTER TABLE OPERADORA ADD NUMERO VARCHAR(5)",
           "INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NUMERO, NUMERO_CORRESPONDENCIA) VALUES "
           "('000001', '201901', '12345', '54321')",
           "ALTER TABLE OPERADORA DROP NUMERO_LONGO"}),
     {{s("SELECT NUMERO, NUMERO_CORRESPONDENCIA FROM OPERADORA"), s("12345|54321")},
      {s("SELECT TRIM(rf.RDB$FIELD_NAME) || ':' || f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS "
         "f "
         "ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = 'OPERADORA' AND rf.RDB$FIELD_NAME "
         "STARTING WITH 'NUMERO' ORDER BY 1"),
       s("NUMERO:10 NUMERO_CORRESPONDENCIA:10")}}},
    {"SemConta41412NaoRecarregaRN472_4743",
     {s("4.7.4.3")},
     list({"INSERT INTO PLANOCONTAESTRUTURA VALUES (1, 'RN472', '4141', 'a', '+')"}),
     {{s("SELECT ID_CONTA, SINAL FROM PLANOCONTAESTRUTURA ORDER BY 1"), s("4141|+")}}},
    {"PlanoRN472QueNaoVemComEstaVersao",
     {s("4.7.3.7"), s("4.7.4.3")},
     list({"INSERT INTO PLANOCONTAESTRUTURA VALUES (1, 'RN472', '41412', 'a', '+')",
           "INSERT INTO PLANOCONTAESTRUTURA VALUES (2, 'RN472', '1', 'b', '+')"}),
     {{s("SELECT ID_CONTA, SINAL FROM PLANOCONTAESTRUTURA ORDER BY 1"), s("1|+ 41412|+")}},
     1},
    {"PlanoRN472DaPastaDeReferencia",
     {s("4.7.4.3")},
     list({"INSERT INTO PLANOCONTAESTRUTURA VALUES (1, 'RN472', '41412', 'a', '+')",
           "INSERT INTO PLANOCONTAESTRUTURA VALUES (2, 'RN472', '9', 'b', '+')"}),
     {{s("SELECT ID_CONTA, DESCRICAO, SINAL FROM PLANOCONTAESTRUTURA ORDER BY 1"), s("1|ATIVO|+ 41412|RECEITAS|+-")}},
     0,
     {{s("PLANO_RN472.txt"), s("CODIGO;DESCRICAO;SINAL DIOPS\n1;ATIVO;+\n41412;RECEITAS;+-\n")}}},
    {"RiscoDeMercadoSemALista4747",
     {s("4.7.4.7")},
     list({"INSERT INTO RISCO_MERCADO_CONTA VALUES ('123', 'Conta', 0.5)"}),
     {{s("SELECT CONTA, DESCRICAO, CAST(PERCENTUAL * 10 AS INTEGER) FROM RISCO_MERCADO_CONTA"), s("123|Conta|5")}},
     1},
    {"RiscoDeMercadoDaPastaDeReferencia4747",
     {s("4.7.4.7")},
     list({"INSERT INTO RISCO_MERCADO_CONTA VALUES ('999', 'Antiga', 0.5)"}),
     {{s("SELECT CONTA, DESCRICAO, CAST(PERCENTUAL * 100 AS INTEGER) FROM RISCO_MERCADO_CONTA ORDER BY 1"),
       s("123|Títulos públicos|50 124|Ações|125")}},
     1, // the line without a percentage
     {{s("RISCO_MERCADO_CONTAS.txt"),
       s("\xEF\xBB\xBF"
         "conta;descricao;percentual\n123;Títulos públicos;0.5\n124;Ações;1.25\n125;Sem percentual\n")}}},
    // clang-format on
};

class ChosenSteps : public OlderStepsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ChosenSteps, TakeTheDatabaseFromItsOlderForm)
{
    const StepCase &c = GetParam();
    // The files are put in place before the update runs, because the steps read the reference
    // folder while they work. A case without files leaves the folder empty and so tests what a
    // step does when its list is not there.
    for (const auto &[name, text] : c.files)
        m_references->put(name, text.toUtf8());
    exec(c.prepare);
    // Stops at a failed run, with the shown errors in the output. The checks after it would only
    // report what follows from that failure.
    ASSERT_TRUE(runSteps(c.steps)) << shown(QStringLiteral("error")).join(u'\n').toStdString();
    EXPECT_EQ(version(), c.steps.last());
    for (const auto &[sql, expected] : c.checks)
        EXPECT_EQ(rows(sql), expected) << sql.toStdString();
    // Counts only message boxes, without the notice of an updated database. For the market-risk
    // list from the folder it is one, because account 125 has no percentage, while accounts 123
    // and 124 are still loaded.
    EXPECT_EQ(shown(QStringLiteral("message")).size(), c.notices)
        << shown(QStringLiteral("message")).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Steps,
                         ChosenSteps,
                         ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

} // namespace

} // namespace database_older_steps_test
