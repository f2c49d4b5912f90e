/*
 * Runs the data layer against real Firebird files and checks connections, queries, error texts,
 * transactions and savepoints. A TestDatabase supplies the default connection, which
 * KVData::CreateQuery then uses; parameters are set by name, and Open or ExecSQL runs the
 * statement with a phrase saying its purpose. Failures come back as EKVError, with that phrase at
 * the start of the message for a failed statement. The connection registry is one shared object,
 * so tests compare its count with an earlier one or remove the names they added.
 */
#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/data/zq_app_info.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"

#include "diops_engine_icu.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <dlfcn.h>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace data_connection_test {

using namespace diops::test;

namespace {

// Builds settings for registration only. The paths given to it are never opened by these tests, so
// the files need not exist and no password is set.
TKVDatabaseServerStruct fileSettings(const QString &file)
{
    TKVDatabaseServerStruct s;
    s.DatabaseProvider = ddFirebird;
    s.DatabaseName = file;
    s.Username = QStringLiteral("SYSDBA");
    s.Param.insert(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    return s;
}

} // namespace

TEST(ConnectionRegistry, DefaultAlwaysThereAndReRegisteringReconfiguresIt)
{
    auto *reg = TKVDBConnection::GetInstance();
    // The registry is shared by the tests in this process, so the count is taken relative to what
    // is already registered and not as a fixed number.
    const int before = reg->ConnectionCount();
    ASSERT_NE(reg->GetConnection(), nullptr);
    EXPECT_EQ(reg->GetConnection(), reg->GetConnection(QStringLiteral("DEFAULT")));

    // Without a name, the settings go to the default connection.
    reg->AddConnection(fileSettings(QStringLiteral("/tmp/a.foltrad")));
    TKVConnection *first = reg->GetConnection();
    // The name matches the default whatever its case. The existing object is reconfigured, not
    // replaced, so a pointer obtained earlier stays valid and sees the new file.
    reg->AddConnection(QStringLiteral("Default"), fileSettings(QStringLiteral("/tmp/b.foltrad")));
    EXPECT_EQ(reg->ConnectionCount(), before);
    EXPECT_EQ(reg->GetConnection(), first);
    EXPECT_EQ(first->Database, QStringLiteral("/tmp/b.foltrad"));
    // The Firebird driver is registered under the provider name InterBase; code that compares
    // provider names has to expect that.
    EXPECT_EQ(first->ProviderName, QStringLiteral("InterBase"));
    EXPECT_EQ(first->SpecificOption(QStringLiteral("SQLDialect")), QStringLiteral("3"));
    // The default connection outlives this test, so the made-up path is taken out again.
    first->Database.clear();
}

TEST(ConnectionRegistry, NamedConnectionsIgnoreCaseAndCanBeDeleted)
{
    auto *reg = TKVDBConnection::GetInstance();
    const int before = reg->ConnectionCount();
    reg->AddConnection(QStringLiteral("ImportaDB"), fileSettings(QStringLiteral("/tmp/x.foltrad")));
    EXPECT_EQ(reg->ConnectionCount(), before + 1);
    TKVConnection *c = reg->GetConnection(QStringLiteral("importadb"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, reg->GetConnection(QStringLiteral("IMPORTADB")));
    // The identifier is kept in lower case, whatever the spelling at registration.
    EXPECT_EQ(c->ConnectionID(), QStringLiteral("importadb"));
    // Deleting a name that is not registered returns false and leaves the count alone. This relies
    // on no other test leaving "aux" behind.
    EXPECT_FALSE(reg->DeleteConnection(QStringLiteral("aux")));
    EXPECT_EQ(reg->ConnectionCount(), before + 1);
    EXPECT_TRUE(reg->DeleteConnection(QStringLiteral("IMPORTADB")));
    EXPECT_EQ(reg->GetConnection(QStringLiteral("importadb")), nullptr);
    EXPECT_EQ(reg->ConnectionCount(), before);
}

TEST(ConnectionRegistry, ProviderNamesFollowTheDriverList)
{
    EXPECT_EQ(TKVDBConnection::ProviderName(ddAccess), QStringLiteral("Access"));
    EXPECT_EQ(TKVDBConnection::ProviderName(ddMSSQL), QStringLiteral("SQL Server"));
    EXPECT_EQ(TKVDBConnection::ProviderName(ddFirebird), QStringLiteral("InterBase"));
    EXPECT_EQ(TKVDBConnection::ProviderName(ddSQLite), QStringLiteral("SQLite"));
    // A value outside the enumeration gives an empty name and raises nothing.
    EXPECT_EQ(TKVDBConnection::ProviderName(static_cast<TKVDataDriver>(99)), QString());
}

TEST(ConnectionRegistry, TwoFilesOpenAtOnceUnderTwoNames)
{
    TestDatabase main;
    TestDatabase other(TDatabaseContent::Empty, QStringLiteral("Aux"));
    main.exec({QStringLiteral("create table t (id integer)")});
    // A null connection stands for the default one, which is main here. The table is found there
    // and not under "aux", so the two open files do not mix.
    EXPECT_TRUE(KVData::ExistTable(nullptr, QStringLiteral("t")));
    EXPECT_FALSE(
        KVData::ExistTable(TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("aux")), QStringLiteral("t")));
}

TEST(AppInfo, ProductIdentityAndFilters)
{
    TZQAppInfo info;
    EXPECT_EQ(info.AppKeySTR(), QStringLiteral("foltra"));
    EXPECT_EQ(info.AppName(), QStringLiteral("DIOPS"));
    EXPECT_EQ(info.CompetenciaTexto(), QStringLiteral("Trimestre"));
    EXPECT_EQ(info.GetFilterDBDefault(), QStringLiteral("DIOPS (*.foltrad)|*.foltrad"));
    EXPECT_EQ(info.GetFilterBKDefault(), QStringLiteral("DIOPS (*.foltrak)|*.foltrak"));
    // The dialog filter equals the default filter until another extension is listed; adding "*"
    // below appends the entry for all files.
    EXPECT_EQ(info.GetFilterDBDialog(), info.GetFilterDBDefault());
    info.DBInfo()->DBExtensionList() << QStringLiteral("*");
    EXPECT_EQ(info.GetFilterDBDialog(), QStringLiteral("DIOPS (*.foltrad)|*.foltrad|Todos os arquivos (*.*)|*.*"));
    // Loading the product again must keep the same DBInfo object, because callers may hold the
    // pointer across the call.
    TZQAppDBInfo *kept = info.DBInfo();
    info.LoadForAppKey(TZQAppKey::Foltra);
    EXPECT_EQ(info.DBInfo(), kept);
}

TEST(AppDBInfo, RegistersTheFileForTheEmbeddedEngine)
{
    EXPECT_NO_THROW(TZQAppDBInfo::CheckEngine());
    auto *reg = TKVDBConnection::GetInstance();
    // This only registers the file: the path need not exist, and Connected is still false further
    // down.
    TZQAppDBInfo::AddConnection(reg, QStringLiteral("/tmp/y.foltrad"), QStringLiteral("aux"));
    TKVConnection *c = reg->GetConnection(QStringLiteral("aux"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Username, QStringLiteral("SYSDBA"));
    EXPECT_EQ(c->Password, TZQAppDBInfo::AdminPassword());
    EXPECT_EQ(c->SpecificOption(QStringLiteral("SQLDialect")), QStringLiteral("3"));
    EXPECT_EQ(c->SpecificOption(QStringLiteral("USEUnicode")), QStringLiteral("True"));
    EXPECT_FALSE(c->SpecificOption(QStringLiteral("InterBase.ClientLibrary")).isEmpty());
    EXPECT_FALSE(c->Connected());
    // The name is removed because the registry test above expects "aux" to be unknown, which
    // matters when tests are repeated or run in another order.
    reg->DeleteConnection(QStringLiteral("aux"));
}

// The engine's bare ICU names are answered from the folder of the installed ICU: the
// installed version loads under its bare name, another version fails with the loader's
// message (the engine then tries its next name), and other bare names take the loader's path.
TEST(EngineIcu, BareIcuNamesAreAnsweredFromTheInstalledFolder)
{
    // The folder is a constant fixed when the build is configured, so an empty value means a
    // configuration without ICU and stops the test.
    const QString folder = QString::fromLocal8Bit(DIOPS_ICU_FOLDER);
    ASSERT_FALSE(folder.isEmpty()) << "no ICU was found when the tree was configured";
    // The pattern must match the whole name, so it takes names ending in a two-digit version, such
    // as libicuuc.so.72, and leaves out libicuuc.so and libicuuc.so.72.1.
    const QStringList installed = QDir(folder).entryList({QStringLiteral("libicuuc.so.[0-9][0-9]")},
                                                         QDir::Files | QDir::System);
    ASSERT_FALSE(installed.isEmpty()) << folder.toStdString();
    // Only the file name is passed, without the folder, since that is the form of request being
    // tested.
    void *found = dlopen(QFile::encodeName(installed.first()).constData(), RTLD_LAZY | RTLD_LOCAL);
    EXPECT_NE(found, nullptr) << dlerror();
    if (found)
        dlclose(found);
    // Reading dlerror also clears it, so the message read after the next dlopen belongs to that
    // call and not to an earlier one.
    dlerror();
    EXPECT_EQ(dlopen("libicuuc.so.4_19", RTLD_LAZY | RTLD_LOCAL), nullptr);
    const char *why = dlerror();
    ASSERT_NE(why, nullptr);
    // The full path in the loader's message shows that the request was directed to the ICU folder
    // even though it failed; a null result alone would not prove that.
    const QString asked = folder + QStringLiteral("/libicuuc.so.4_19");
    EXPECT_NE(std::string(why).find(asked.toStdString()), std::string::npos) << why;
    void *other = dlopen("libz.so.1", RTLD_LAZY | RTLD_LOCAL);
    EXPECT_NE(other, nullptr) << dlerror();
    if (other)
        dlclose(other);
}

TEST(CreateDatabase, RefusesAnExistingFile)
{
    // The fixture has already created the file at db.path(), so creating it again must be refused
    // and not overwrite it.
    TestDatabase db;
    try {
        KVData::CreateDatabaseFile(db.path());
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("já existe"))) << e.what();
    }
}

TEST(Query, QuoteRuleTurnsDoubleQuotesOutsideLiterals)
{
    struct Case {
        const char *in;
        const char *out;
    };
    // Double quotes become single ones only outside a single-quoted literal; in the second row "x"
    // changes while 'a"b' stays. A doubled apostrophe, as in O''Brien, does not end the literal. A
    // converted mark does not open a literal itself, which is why both marks around abc change. In
    // the "it's" row the apostrophe opens one, so the mark after it is left as it was.
    const Case cases[] = {
        {R"(select * from t where s = "abc")", R"(select * from t where s = 'abc')"},
        {R"(update t set s = 'a"b' where k = "x")", R"(update t set s = 'a"b' where k = 'x')"},
        {R"(select 'O''Brien "x"', "y" from t)", R"(select 'O''Brien "x"', 'y' from t)"},
        {R"(select "it's" from t)", R"(select 'it's" from t)"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KVData::QuoteRule(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(Query, NamedParametersCarryQuotesAndSemicolonsAsPlainValues)
{
    TestDatabase db;
    db.exec(
        {QStringLiteral("create table t (id integer not null primary key, s varchar(100), v numeric(15,2), d date)")});
    // Each value would break a statement built by joining text: the third would end the literal
    // and empty the table, and the fourth contains something that looks like a parameter. The null
    // string at the end is stored as SQL NULL.
    const QStringList values = {QStringLiteral("O'Brien"),
                                QStringLiteral("a\"b"),
                                QStringLiteral("x'; delete from t; --"),
                                QStringLiteral("ação ':id'"),
                                QString()};
    // Parameter names ignore case, and SetParam accepts them with or without the colon: :ID is set
    // as "id" and :s as ":S".
    auto ins = KVData::CreateQuery(QStringLiteral("insert into t (id, s, v, d) values (:ID, :s, :v, :d)"));
    for (int i = 0; i < values.size(); ++i) {
        ins->SetParam(QStringLiteral("id"), i + 1);
        // A null QString is turned into an empty QVariant explicitly, so that the column becomes
        // NULL; the IsNull check below relies on it.
        ins->SetParam(QStringLiteral(":S"), values[i].isNull() ? QVariant() : QVariant(values[i]));
        // The amount travels as text and must come back as the same text, without a detour through
        // floating point in this test.
        ins->SetParam(QStringLiteral("v"), QStringLiteral("1234.56"));
        ins->SetParam(QStringLiteral("d"), QDate(2024, 3, 5));
        ins->ExecSQL(QStringLiteral("gravar a linha de teste"));
        EXPECT_EQ(ins->RowsAffected(), 1);
    }
    // A name that is not in the statement raises instead of being ignored.
    EXPECT_THROW(ins->SetParam(QStringLiteral("nope"), 1), EKVError);

    auto sel = KVData::CreateQuery(QStringLiteral("select id, s, v, d from t where id = :id"));
    for (int i = 0; i < values.size(); ++i) {
        // The same query object is opened again for each row, so a new value must take effect and
        // the previous result must not linger.
        sel->SetParam(QStringLiteral("id"), i + 1);
        sel->Open(QStringLiteral("ler a linha"));
        ASSERT_FALSE(sel->Eof());
        EXPECT_EQ(sel->FieldByName(QStringLiteral("S")).toString(), values[i]);
        EXPECT_EQ(sel->IsNull(QStringLiteral("s")), values[i].isNull());
        EXPECT_EQ(sel->FieldByName(QStringLiteral("v")).toString(), QStringLiteral("1234.56"));
        EXPECT_EQ(sel->FieldByName(QStringLiteral("d")).toDate(), QDate(2024, 3, 5));
        sel->Next();
        EXPECT_TRUE(sel->Eof());
    }
    // The true argument opens the query at creation, so its field can be read at once. Five rows
    // also show that the delete inside the third value never ran.
    auto count = KVData::CreateQuery(
        QStringLiteral("select count(*) as n from t"), true, QStringLiteral("contar as linhas"));
    EXPECT_EQ(count->FieldByName(QStringLiteral("n")).toInt(), values.size());
}

TEST(Query, DoubleQuotedLiteralRunsAsSingleQuoted)
{
    TestDatabase db;
    db.exec({QStringLiteral("create table t (s varchar(20))"),
             QStringLiteral("insert into t values ('abc')"),
             QStringLiteral("insert into t values ('a\"b')")});
    // The quote rule makes this 'abc' before it reaches the engine, which in dialect 3 would take
    // "abc" for a column name.
    auto q = KVData::CreateQuery(
        QStringLiteral("select count(*) as n from t where s = \"abc\""), true, QStringLiteral("contar as linhas"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("n")).toInt(), 1);
    // Here the double quote is part of the value and must survive, or the row a"b would not be
    // found.
    auto q2 = KVData::CreateQuery(
        QStringLiteral("select count(*) as n from t where s = 'a\"b'"), true, QStringLiteral("contar as linhas"));
    EXPECT_EQ(q2->FieldByName(QStringLiteral("n")).toInt(), 1);
}

TEST(Query, EngineErrorsCarryThePurposeAndTheEngineMessage)
{
    TestDatabase db;
    auto q = KVData::CreateQuery(QStringLiteral("select * from no_such_table"));
    try {
        q->Open(QStringLiteral("ler as operadoras"));
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível ler as operadoras."))) << e.what();
        // The engine folds unquoted names to upper case, so the comparison ignores case.
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH_TABLE"), Qt::CaseInsensitive)) << e.what();
    }
}

TEST(Query, OpenedAtCreationOrRunAgainForTheFirstRecordTheQuerySaysItsPurpose)
{
    TestDatabase db;
    try {
        KVData::CreateQuery(QStringLiteral("select * from no_such_table"), true, QStringLiteral("ler as operadoras"));
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível ler as operadoras.\r\n\r\n"))) << e.what();
    }
    // Going back to the first record runs the statement again, with the values bound now.
    auto q = KVData::CreateQuery(QStringLiteral("select 10 / cast(:v as integer) from rdb$database"));
    q->SetParam(QStringLiteral("v"), 2);
    q->Open(QStringLiteral("ler o número"));
    EXPECT_EQ(q->FieldValue(0).toInt(), 5);
    // Setting the parameter does not run anything; the failure comes from First, which divides 10
    // by 0. The message must still use the purpose given to Open, since First takes none.
    q->SetParam(QStringLiteral("v"), 0);
    try {
        q->First();
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível ler o número.\r\n\r\n"))) << e.what();
    }
}

TEST(Query, ARefusedKeyIsSaidInPortugueseWithTheEngineTextAsItsDetail)
{
    TestDatabase db;
    // Row 10 of registro points to row 1 of origem. That single pair is enough to provoke a
    // missing parent, a parent still in use and a repeated key.
    db.exec({QStringLiteral("create table origem (id integer not null primary key)"),
             QStringLiteral("create table registro (id integer not null primary key, origem_id integer, "
                            "constraint fk_registro_origem foreign key (origem_id) references origem (id))"),
             QStringLiteral("insert into origem (id) values (1)"),
             QStringLiteral("insert into registro (id, origem_id) values (10, 1)")});
    struct Caso {
        const char *sql;
        const char *proposito;
        QString frase;
    };
    // Each refused statement leaves the tables unchanged, so the cases do not depend on their
    // order. The sentence names the table and the key: inserting 99 reports ORIGEM_ID = 99, and
    // deleting the parent reports ID = 1.
    const Caso casos[] = {
        // clang-format off
        {"insert into registro (id, origem_id) values (11, 99)", "incluir o registro da linha 2",
         QStringLiteral("O registro da tabela REGISTRO faz referência a um código que não está cadastrado na tabela de "
                        "origem (ORIGEM_ID = 99).")},
        {"delete from origem where id = 1", "excluir a origem",
         QStringLiteral("O registro não pode ser excluído nem ter o seu código alterado: há registros na tabela "
                        "REGISTRO que fazem referência a ele (ID = 1).")},
        {"insert into registro (id, origem_id) values (10, 1)", "incluir o registro",
         QStringLiteral("Já existe um registro com a mesma chave na tabela REGISTRO (ID = 10).")},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        try {
            KVData::CreateQuery(QString::fromLatin1(c.sql))->ExecSQL(QString::fromLatin1(c.proposito));
            // ADD_FAILURE with continue lets the remaining cases run, where FAIL would leave the
            // whole test.
            ADD_FAILURE() << "no error";
            continue;
        } catch (const EKVError &e) {
            const QStringList linhas = e.message().split(QStringLiteral("\r\n"));
            ASSERT_GE(linhas.size(), 4) << e.what();
            EXPECT_EQ(linhas[0], QStringLiteral("Não foi possível %1.").arg(QString::fromLatin1(c.proposito)));
            EXPECT_EQ(linhas[1], c.frase);
            EXPECT_EQ(linhas[2], QString());
            // The engine's English text only after "Detalhe:", on a line of its own.
            EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("Detalhe: violation of "))) << e.what();
            // The purpose, the sentence and the blank line must contain none of the engine's
            // English.
            for (int i = 0; i < 3; ++i)
                EXPECT_FALSE(linhas[i].contains(QStringLiteral("violation"))) << e.what();
        }
    }
    // A key of two columns, the engine's text going on after it.
    EXPECT_EQ(
        KVData::KeyRefusalText(QStringLiteral(
            "violation of FOREIGN KEY constraint \"FK_X\" on table \"ATIVO_INVESTIMENTO\" - Foreign key reference "
            "target does not exist - Problematic key value is (\"ID_OPERADORA\" = '419761', \"ID_TRIMESTRE\" = "
            "'202604') - At trigger 'T'")),
        QStringLiteral("O registro da tabela ATIVO_INVESTIMENTO faz referência a um código que não está cadastrado na "
                       "tabela de origem (ID_OPERADORA = '419761', ID_TRIMESTRE = '202604')."));
    // Any other failure keeps its form: the purpose, then the engine's text.
    EXPECT_EQ(KVData::KeyRefusalText(QStringLiteral("arithmetic exception, numeric overflow")), QString());
    // An error that is not a key refusal has no sentence of its own: KeyRefusalText returns empty,
    // and the engine's text follows the purpose after a blank line without "Detalhe:".
    EXPECT_EQ(KVData::ErrorText(QStringLiteral("somar"), QStringLiteral("arithmetic exception")),
              QStringLiteral("Não foi possível somar.\r\n\r\narithmetic exception"));
}

TEST(EngineMessage, EachFormKeepsItsLinesTrimmed)
{
    using F = KVData::TKVEngineText;
    struct Case {
        QString driver, database;
        F form;
        QString expected;
    };
    // Both parts are trimmed before the form is applied. DatabaseOrDriver prefers the database
    // text and falls back to the driver's when the former is blank, as with the two spaces in the
    // second row. DriverAndDatabase joins them with a line feed but adds none when one part is
    // empty. DatabaseOnly returns empty rather than fall back.
    const Case cases[] = {
        // clang-format off
        {QStringLiteral(" Unable to execute "), QStringLiteral(" Table unknown\n"), F::DatabaseOrDriver,
         QStringLiteral("Table unknown")},
        {QStringLiteral(" Unable to execute "), QStringLiteral("  "), F::DatabaseOrDriver,
         QStringLiteral("Unable to execute")},
        {QStringLiteral(" Unable to execute "), QStringLiteral(" Table unknown "), F::DriverAndDatabase,
         QStringLiteral("Unable to execute\nTable unknown")},
        {QString(), QStringLiteral("Table unknown"), F::DriverAndDatabase, QStringLiteral("Table unknown")},
        {QStringLiteral("Unable to execute"), QString(), F::DriverAndDatabase, QStringLiteral("Unable to execute")},
        {QStringLiteral("Unable to execute"), QString(), F::DatabaseOnly, QString()},
        {QStringLiteral("Unable to execute"), QStringLiteral(" Table unknown "), F::DatabaseOnly,
         QStringLiteral("Table unknown")},
        // clang-format on
    };
    for (const Case &c : cases) {
        const QSqlError error(c.driver, c.database, QSqlError::StatementError);
        EXPECT_EQ(KVData::EngineMessage(error, c.form), c.expected)
            << c.driver.toStdString() << '/' << c.database.toStdString();
    }
}

namespace {
// The error of opening file as a connection of its own, empty when it opens.
QString OpenError(const QString &file)
{
    // The file gets a connection name of its own, so the default connection is not disturbed.
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), file, QStringLiteral("escolhido"));
    TKVConnection *c = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("escolhido"));
    QString error;
    try {
        c->Open();
        c->Close();
    } catch (const EKVError &e) {
        error = e.message();
    }
    // This is reached after a caught EKVError as well, so the next call registers the name afresh.
    TKVDBConnection::GetInstance()->DeleteConnection(QStringLiteral("escolhido"));
    return error;
}
} // namespace

TEST(EngineFault, FilesAUserMayChooseGetAPortugueseCauseBeforeTheEngineText)
{
    // Declared before the other process, so it is destroyed after it even when an assertion leaves
    // the test early.
    diops::test::TempFolder folder;
    const QString missing = folder.file(QStringLiteral("falta.foltrad"));
    const QString text = folder.file(QStringLiteral("texto.foltrad"));
    // The file exists and has content, so the refusal comes from what it contains and not from its
    // absence.
    diops::test::WriteFile(text, QByteArray(8192, 'x'));
    const QString held = folder.file(QStringLiteral("em_uso.foltrad"));
    KVData::CreateDatabaseFile(held);
    // The lock has to be held by a separate process. The file is created first, so that being in
    // use is its one obstacle.
    auto other = std::make_unique<diops::test::OtherEngineProcess>(held);
    // If the other process did not hold the file, it would simply open and the case below would
    // fail for a misleading reason.
    ASSERT_TRUE(other->holding());

    using KVData::TKVEngineFault;
    struct Case {
        QString file;
        TKVEngineFault fault;
        const char *engineWords;
    };
    for (const Case &c : {Case{missing, TKVEngineFault::Missing, "No such file"},
                          Case{text, TKVEngineFault::NotADatabase, "not a valid database"},
                          Case{held, TKVEngineFault::InUse, "lock"}}) {
        SCOPED_TRACE(c.file.toStdString());
        const QString error = OpenError(c.file);
        const QStringList lines = error.split(QStringLiteral("\r\n"));
        // Four lines are the purpose, the cause, a blank line and the detail; the checks below
        // index the first two.
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0],
                  QStringLiteral("Não foi possível abrir o banco de dados \"") + c.file + QStringLiteral("\"."));
        // In use: by whom, as the locks on the file tell (here the engine's own tool).
        if (c.fault == TKVEngineFault::InUse)
            EXPECT_TRUE(lines[1].startsWith(QStringLiteral("O banco de dados \"") + c.file +
                                            QStringLiteral("\" está aberto em: o programa \"")) &&
                        lines[1].contains(QStringLiteral("isql-fb\" (processo ")))
                << lines[1].toStdString();
        else
            EXPECT_EQ(lines[1], KVData::EngineFaultText(c.fault));
        EXPECT_FALSE(lines[1].isEmpty());
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Detalhe: ")));
        EXPECT_TRUE(lines.last().contains(QLatin1String(c.engineWords))) << lines.last().toStdString();
        // The classification also works from the finished "Detalhe:" line, so the engine's words
        // must stay in it unaltered.
        EXPECT_EQ(KVData::EngineFaultOf(lines.last()), c.fault);
    }
    // The process is ended before the file is tried again; until then the lock would still refuse
    // it.
    other.reset();
    // Once the other process has gone the file opens.
    EXPECT_EQ(OpenError(held), QString());
    EXPECT_EQ(KVData::EngineFaultOf(QStringLiteral("arithmetic exception")), KVData::TKVEngineFault::Other);
    // An unrecognised fault has no sentence, which tells the caller to rely on the engine's text.
    EXPECT_EQ(KVData::EngineFaultText(KVData::TKVEngineFault::Other), QString());
}

TEST(Query, ClosedConnectionIsReportedNotRun)
{
    TestDatabase db;
    // Only the connection is closed. Creating the query must still succeed, as it stands outside
    // the EXPECT_THROW; the error is due when it is opened.
    db.connection()->Close();
    auto q = KVData::CreateQuery(QStringLiteral("select 1 from rdb$database"));
    EXPECT_THROW(q->Open(QStringLiteral("ler o banco de dados")), EKVError);
}

TEST(Transaction, RolledBackOnErrorLeavesNoRow)
{
    TestDatabase db;
    db.exec({QStringLiteral("create table t (id integer not null primary key)")});
    try {
        // The guard lives inside the try block, so the exception destroys it before Commit is
        // reached and it rolls back. The first insert succeeded and yet must vanish too, which is
        // why the count is 0.
        TKVTransaction tx;
        auto q = KVData::CreateQuery(QStringLiteral("insert into t (id) values (:id)"));
        q->SetParam(QStringLiteral("id"), 1);
        q->ExecSQL(QStringLiteral("gravar a linha"));
        q->SetParam(QStringLiteral("id"), 1); // duplicate key
        q->ExecSQL(QStringLiteral("gravar a linha"));
        tx.Commit();
        FAIL() << "no error";
    } catch (const EKVError &) {
    }
    auto n = KVData::CreateQuery(
        QStringLiteral("select count(*) as n from t"), true, QStringLiteral("contar as linhas"));
    EXPECT_EQ(n->FieldByName(QStringLiteral("n")).toInt(), 0);
}

TEST(Transaction, StatementPreparedBeforeTheGuardRunsInsideIt)
{
    TestDatabase db;
    db.exec({QStringLiteral("create table t (id integer)")});
    // The statement is prepared and used before the transaction begins, then reused inside and
    // after it.
    auto q = KVData::CreateQuery(QStringLiteral("insert into t (id) values (:id)"));
    q->SetParam(QStringLiteral("id"), 1);
    q->ExecSQL(QStringLiteral("gravar a linha"));
    {
        // This guard is left without Commit, so rows 2 and 3 are undone, while rows 1 and 4 are
        // written outside it and stay: the sum is 5. A statement still tied to the earlier
        // transaction would give 10.
        TKVTransaction tx;
        q->SetParam(QStringLiteral("id"), 2);
        q->ExecSQL(QStringLiteral("gravar a linha"));
        q->SetParam(QStringLiteral("id"), 3);
        q->ExecSQL(QStringLiteral("gravar a linha"));
    }
    q->SetParam(QStringLiteral("id"), 4);
    q->ExecSQL(QStringLiteral("gravar a linha"));
    auto n = KVData::CreateQuery(QStringLiteral("select sum(id) as n from t"), true, QStringLiteral("somar as linhas"));
    EXPECT_EQ(n->FieldByName(QStringLiteral("n")).toString(), QStringLiteral("5"));
}

TEST(Transaction, CommitKeepsRowsAndInnerFailureUndoesTheOuter)
{
    TestDatabase db;
    db.exec({QStringLiteral("create table t (id integer)")});
    auto q = KVData::CreateQuery(QStringLiteral("insert into t (id) values (:id)"));
    {
        TKVTransaction tx;
        q->SetParam(QStringLiteral("id"), 1);
        q->ExecSQL(QStringLiteral("gravar a linha"));
        tx.Commit();
    }
    {
        TKVTransaction outer;
        q->SetParam(QStringLiteral("id"), 2);
        q->ExecSQL(QStringLiteral("gravar a linha"));
        {
            // A nested guard joins the outer transaction. Leaving it uncommitted condemns the
            // whole, so the outer Commit raises and row 2 is lost; only row 1 from the first block
            // remains.
            TKVTransaction inner; // left without commit
            EXPECT_FALSE(inner.IsOuter());
        }
        EXPECT_THROW(outer.Commit(), EKVError);
    }
    auto n = KVData::CreateQuery(
        QStringLiteral("select count(*) as n from t"), true, QStringLiteral("contar as linhas"));
    EXPECT_EQ(n->FieldByName(QStringLiteral("n")).toInt(), 1);
}

TEST(Savepoint, UndoesItsOwnWritesAndAFailedInnerGuardButKeepsTheTransaction)
{
    TestDatabase db;
    db.exec({QStringLiteral("create table t (id integer)")});
    auto q = KVData::CreateQuery(QStringLiteral("insert into t (id) values (:id)"));
    // A savepoint needs an open transaction, so constructing one here raises.
    EXPECT_THROW(TKVSavepoint outside, EKVError); // no transaction open
    {
        TKVTransaction outer;
        q->SetParam(QStringLiteral("id"), 1);
        q->ExecSQL(QStringLiteral("gravar a linha"));
        {
            // The ids 1, 2, 4 and 8 are powers of two, so the sum tells exactly which rows
            // survived: 11 is 1 + 2 + 8, with 4 undone.
            TKVSavepoint kept;
            q->SetParam(QStringLiteral("id"), 2);
            q->ExecSQL(QStringLiteral("gravar a linha"));
            // Release keeps the writes made since the point; a savepoint left without it undoes
            // them.
            kept.Release();
        }
        {
            TKVSavepoint undone;
            q->SetParam(QStringLiteral("id"), 4);
            q->ExecSQL(QStringLiteral("gravar a linha"));
            // Destroyed before the savepoint, being declared after it. Its failure is undone with
            // the point, so the outer Commit succeeds, unlike in the test above.
            TKVTransaction inner; // left without commit: undone with the point
        }
        q->SetParam(QStringLiteral("id"), 8);
        q->ExecSQL(QStringLiteral("gravar a linha"));
        outer.Commit();
    }
    auto n = KVData::CreateQuery(QStringLiteral("select sum(id) as n from t"), true, QStringLiteral("somar as linhas"));
    EXPECT_EQ(n->FieldByName(QStringLiteral("n")).toString(), QStringLiteral("11"));
}

TEST(KVDataHelpers, NextIdExistTableAndUfList)
{
    TestDatabase db;
    db.exec({QStringLiteral("create table operadora (id_operadora integer, nome varchar(20))")});
    // An empty table starts at 1.
    EXPECT_EQ(KVData::GetNextId(QStringLiteral("operadora"), QStringLiteral("id_operadora")), 1);
    db.exec({QStringLiteral("insert into operadora values (41, 'x')"),
             QStringLiteral("insert into operadora values (7, 'y')")});
    // The next id is the highest plus one, 41 + 1, whatever the order of insertion. Case and
    // surrounding spaces in both names are ignored.
    EXPECT_EQ(KVData::GetNextId(QStringLiteral("OPERADORA"), QStringLiteral(" id_operadora ")), 42);
    // Table and column names cannot be bound as parameters, so a name that is not an existing
    // table is refused before it can act as SQL.
    EXPECT_THROW(KVData::GetNextId(QStringLiteral("operadora; drop table x"), QStringLiteral("id")), EKVError);
    EXPECT_THROW(KVData::GetNextId(QStringLiteral("operadora"), QStringLiteral("nao_existe")), EKVError);
    EXPECT_THROW(KVData::GetNextId(QStringLiteral("outra"), QStringLiteral("id_operadora")), EKVError);
    // Only the program's own tables and views: a system table's column is refused.
    EXPECT_THROW(KVData::GetNextId(QStringLiteral("rdb$relations"), QStringLiteral("rdb$relation_id")), EKVError);
    // The view renames the column, so codigo is accepted for it and id_operadora, which belongs to
    // the underlying table, is not.
    db.exec({QStringLiteral("create view operadora_v (codigo) as select id_operadora from operadora")});
    EXPECT_EQ(KVData::GetNextId(QStringLiteral("Operadora_V"), QStringLiteral("CODIGO")), 42);
    EXPECT_THROW(KVData::GetNextId(QStringLiteral("operadora_v"), QStringLiteral("id_operadora")), EKVError);

    EXPECT_TRUE(KVData::ExistTable(db.connection(), QStringLiteral("  Operadora ")));
    EXPECT_FALSE(KVData::ExistTable(db.connection(), QStringLiteral("rdb$relations")));
    EXPECT_FALSE(KVData::ExistTable(db.connection(), QStringLiteral("outra")));

    const QStringList uf = KVData::GetListUF();
    // The 26 states and the Federal District.
    ASSERT_EQ(uf.size(), 27);
    EXPECT_EQ(uf.front(), QStringLiteral("AC"));
    EXPECT_EQ(uf.back(), QStringLiteral("TO"));
}

TEST(KVDataHelpers, ExistTableOnAnEmptyDatabase)
{
    TestDatabase db;
    EXPECT_FALSE(KVData::ExistTable(db.connection(), QStringLiteral("t")));
}

TEST(Query, ReadingPastTheEndOfItsTransactionIsAnErrorNotTheEnd)
{
    TestDatabase db;
    db.exec({QStringLiteral("create table t (id integer)")});
    auto ins = KVData::CreateQuery(QStringLiteral("insert into t (id) values (:id)"));
    for (int i = 0; i < 3; ++i) {
        ins->SetParam(QStringLiteral("id"), i);
        ins->ExecSQL(QStringLiteral("gravar a linha"));
    }
    auto q = KVData::CreateQuery(QStringLiteral("select id from t"));
    int seen = 0;
    bool raised = false;
    {
        TKVTransaction tx;
        q->Open(QStringLiteral("ler as linhas"));
        // Open already stands on the first row, so it is counted here and the loop below starts
        // with Next.
        ++seen;
        // The commit ends the transaction while the result is still being read. The remaining rows
        // may have been fetched beforehand or be lost, and the check at the end accepts either,
        // provided a loss is reported.
        tx.Commit();
    }
    try {
        for (q->Next(); !q->Eof(); q->Next())
            ++seen;
    } catch (const EKVError &) {
        raised = true;
    }
    // Either every row is read or the reader is told; never a silent short read.
    EXPECT_TRUE(raised || seen == 3) << seen;
}

// An index refused only when its transaction commits: the failed commit must leave
// the connection usable and nothing of the transaction in the file.
TEST(Transaction, FailedCommitLeavesTheConnectionUsable)
{
    TestDatabase db;
    // The two equal ids make the unique index below impossible to build.
    db.exec({QStringLiteral("create table t (id integer)"),
             QStringLiteral("insert into t (id) values (1)"),
             QStringLiteral("insert into t (id) values (1)")});
    EXPECT_THROW(
        {
            TKVTransaction tx;
            auto q = KVData::CreateQuery(QStringLiteral("insert into t (id) values (:id)"));
            q->SetParam(QStringLiteral("id"), 2);
            q->ExecSQL(QStringLiteral("gravar a linha"));
            auto ddl = KVData::CreateQuery(QStringLiteral("create unique index ux_t on t (id)"));
            ddl->ExecSQL(QStringLiteral("criar o índice"));
            tx.Commit();
        },
        EKVError);
    auto n = KVData::CreateQuery(
        QStringLiteral("select count(*) as n from t"), true, QStringLiteral("contar as linhas"));
    // Still the two original rows: the insert of 2 was undone along with the refused index.
    EXPECT_EQ(n->FieldByName(QStringLiteral("n")).toInt(), 2);
    {
        // A new transaction on the same connection must begin, write and commit normally, bringing
        // the count to three.
        TKVTransaction tx;
        auto q = KVData::CreateQuery(QStringLiteral("insert into t (id) values (:id)"));
        q->SetParam(QStringLiteral("id"), 3);
        q->ExecSQL(QStringLiteral("gravar a linha"));
        tx.Commit();
    }
    auto m = KVData::CreateQuery(
        QStringLiteral("select count(*) as n from t"), true, QStringLiteral("contar as linhas"));
    EXPECT_EQ(m->FieldByName(QStringLiteral("n")).toInt(), 3);
}

} // namespace data_connection_test
