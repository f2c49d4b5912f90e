/*
 * Makes Firebird database files for tests, opens them as registered connections and offers short
 * helpers to run SQL on them. A TestDatabase either creates a file in its own temporary folder and
 * opens it under an id, or attaches to an existing file through a temporary connection; its
 * destructor undoes whichever was done. The free functions expose the same steps one by one,
 * mostly on the shared "default" connection, so a test that calls OpenAsDefault has to pair it
 * with CloseDefault itself.
 */
#include "tests/support/test_database.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "database/foltra_db_template.h"
#include "database/foltra_db_update.h"
#include "database/foltra_reference_lists.h"
#include "tests/support/test_files.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSqlError>
#include <gtest/gtest.h>
#include <stdexcept>

namespace diops::test {

namespace {

const QString kDefault = QStringLiteral("default");

TKVConnection *OpenAs(const QString &path, const QString &connectionID)
{
    // The entry is registered before the lookup by id. The pointer belongs to the registry, which
    // is why Release goes through it too.
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), path, connectionID);
    TKVConnection *connection = TKVDBConnection::GetInstance()->GetConnection(connectionID);
    connection->Open();
    return connection;
}

// The program's template, read from the program once per test program.
const QByteArray &TemplateBytes()
{
    static const QByteArray bytes = FOLTRADBTemplate::Bytes();
    return bytes;
}

// A new file from the template as the program writes it (mode for the owner only, the
// lists of the reference folder loaded), from the bytes read once and without making
// the disk sync a file the test throws away. A file that is already there is replaced
// by the program itself.
void CreateFromTemplate(const QString &path)
{
    if (QFileInfo::exists(path)) {
        FOLTRADBTemplate::CreateDatabase(path);
        return;
    }
    QFile out(path);
    // The chain stops at the first failure, so permissions are narrowed before any byte is
    // written. NewOnly refuses a file that appeared since the check above, and a short write
    // counts as a failure.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(TemplateBytes()) != TemplateBytes().size())
        throw EKVError(QStringLiteral("Não foi possível criar o banco de testes \"") + path + QStringLiteral("\": ") +
                       out.errorString());
    // Closing flushes the buffered bytes, so the lists are loaded into a complete file.
    out.close();
    FOLTRAReferenceLists::LoadAllAndReport(path);
}

// "default" always stays registered; it is left closed and pointing nowhere.
void Release(const QString &connectionID)
{
    if (connectionID == kDefault)
        CloseDefault();
    else
        TKVDBConnection::GetInstance()->DeleteConnection(connectionID);
}

} // namespace

// The id is lowered so that "Default" still equals kDefault in Release, which closes that
// connection but deletes others.
TestDatabase::TestDatabase(TDatabaseContent content, const QString &connectionID) : m_id(connectionID.toLower())
{
    m_path = m_folder.emplace().file(QStringLiteral("teste.foltrad"));
    CreateDatabase(m_path, content);
    m_connection = OpenAs(m_path, m_id);
}

// m_fileConnection owns the connection here, so m_id stays empty and no folder is created.
TestDatabase::TestDatabase(const TExistingFile &file)
    : m_fileConnection(std::make_unique<TZQTemporaryConnection>(file.path, QStringLiteral("arquivo"))),
      m_path(file.path)
{
    m_connection = m_fileConnection->Connection();
}

TestDatabase::~TestDatabase()
{
    // Release runs in the destructor body, before members are destroyed, so the connection is let
    // go while m_folder still exists.
    if (!m_fileConnection)
        Release(m_id);
}

QSqlDatabase TestDatabase::handle() const { return m_connection->Handle(); }

void TestDatabase::exec(const QStringList &statements) const { Exec(m_connection, statements); }

QString TestDatabase::scalar(const QString &sql) const { return Scalar(m_connection, sql); }

int TestDatabase::count(const QString &sql) const
{
    // -1 means that no row came back; a NULL in the first column reads as 0.
    auto qry = KVData::CreateQuery(sql, true, QStringLiteral("consultar o banco de testes"), m_connection);
    return qry->Eof() ? -1 : qry->FieldValue(0).toInt();
}

int TestDatabase::rowCount(const QString &table) const
{
    // The table names come from the test's own list.
    QSqlQuery q = query(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    // COUNT(*) yields a row even for an empty table, giving 0, and a wrong table name has already
    // thrown in query().
    return q.next() ? q.value(0).toInt() : -1;
}

// Takes the first column of each row, in result order; a NULL becomes an empty string.
QStringList TestDatabase::texts(const QString &sql) const
{
    QStringList out;
    QSqlQuery q = query(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Runs on the Qt handle directly, and puts the statement in front of the driver's message so a
// failing test shows which SQL broke.
QSqlQuery TestDatabase::query(const QString &sql) const
{
    QSqlQuery q(handle());
    if (!q.exec(sql))
        throw std::runtime_error(QString(sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
    return q;
}

OtherEngineProcess::OtherEngineProcess(const QString &databaseFile)
{
    m_process.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), databaseFile});
    if (!m_process.waitForStarted())
        return;
    m_process.write("select 1 from rdb$database;\n");
    // Waits up to ten seconds for output from isql, the sign that it got going on the file;
    // silence leaves m_holding false.
    m_holding = m_process.waitForReadyRead(10000);
}

OtherEngineProcess::~OtherEngineProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit;\n");
    // The channel closes only after the pending "quit;" has been written, and the end of input
    // also ends isql.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
}

void CreateDatabase(const QString &path, TDatabaseContent content)
{
    if (content == TDatabaseContent::Template)
        CreateFromTemplate(path);
    else
        KVData::CreateDatabaseFile(path);
}

TKVConnection *OpenAsDefault(const QString &path) { return OpenAs(path, kDefault); }

void CloseDefault()
{
    if (TKVConnection *connection = TKVDBConnection::GetInstance()->GetConnection(kDefault)) {
        connection->Close();
        // The path is cleared after closing; the next OpenAs supplies a new one under the same id.
        connection->Database.clear();
    }
}

void Exec(TKVConnection *connection, const QStringList &statements)
{
    // One query object runs the statements in list order, so a later one may use what an earlier
    // one created, as a trigger does its exception.
    auto qry = KVData::CreateQuery(connection);
    for (const QString &sql : statements) {
        qry->SQL = QStringList{sql};
        qry->ExecSQL(QStringLiteral("preparar o banco de testes"));
    }
}

QString Scalar(TKVConnection *connection, const QString &sql)
{
    auto qry = KVData::CreateQuery(sql, true, QStringLiteral("consultar o banco de testes"), connection);
    // No row and a NULL value both come back as an empty string.
    return qry->Eof() ? QString() : qry->FieldValue(0).toString();
}

QMap<QString, QStringList> DumpTables(const QString &path, const QStringList &leftOut)
{
    TZQTemporaryConnection dumped(path, QStringLiteral("dump"));
    TKVConnection *connection = dumped.Connection();
    QMap<QString, QStringList> dump;
    QStringList tables;
    {
        // The block ends the catalogue query before the tables are read. System tables and views
        // are filtered out, and leftOut must match the catalogue's spelling, normally upper case.
        auto list = KVData::CreateQuery(
            QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"),
            true,
            QStringLiteral("listar as tabelas do banco de testes"),
            connection);
        for (; !list->Eof(); list->Next())
            if (!leftOut.contains(list->FieldValue(0).toString()))
                tables << list->FieldValue(0).toString();
    }
    for (const QString &table : tables) {
        // Names come from the catalogue of the file itself.
        auto qry = KVData::CreateQuery(QStringLiteral("SELECT * FROM ") + table,
                                       true,
                                       QStringLiteral("ler a tabela do banco de testes"),
                                       connection);
        QStringList rows;
        for (; !qry->Eof(); qry->Next()) {
            QStringList values;
            for (int i = 0; i < qry->FieldCount(); ++i) {
                const QVariant v = qry->FieldValue(i);
                // The marker keeps NULL apart from an empty text: 7, NULL and '' become
                // "7|<null>|".
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        // Without ORDER BY the engine promises no row order, so sorting makes dumps of equal
        // content compare equal.
        rows.sort();
        dump.insert(table, rows);
    }
    return dump;
}

void FillBalanceteTmp(TKVConnection *connection, int count, const QString &description)
{
    auto block = KVData::CreateQuery(connection);
    // The :i in the block is its own variable; with parameter checking on, it would be taken for a
    // parameter to bind.
    block->ParamCheck = false;
    // Test constants only, in the statement's text.
    block->SQL = QStringList{QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                                            "INSERT INTO BALANCETETMP (BALANCETETMPID, CONTA, DESCRICAO) "
                                            "VALUES (:i, 'C' || :i, '%2 ' || :i); i = i + 1; END END")
                                 .arg(count)
                                 .arg(description)};
    block->ExecSQL(QStringLiteral("encher a tabela BALANCETETMP"));
}

void CreateDamagedDatabase(const QString &path)
{
    CreateDatabase(path, TDatabaseContent::Template);
    TKVConnection *connection = OpenAsDefault(path);
    FillBalanceteTmp(connection, 5000, QStringLiteral("conta"));
    // The relation id marks the table's pages in the raw file, so it is read while the database is
    // still open.
    const int relation = Scalar(connection,
                                QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS "
                                               "WHERE RDB$RELATION_NAME = 'BALANCETETMP'"))
                             .toInt();
    CloseDefault();

    QByteArray raw = ReadFile(path);
    // Reads two bytes, low byte first: 0x00 0x20 gives 0x2000, or 8192. The unsigned casts stop
    // bytes above 0x7F from turning negative.
    const auto u16 = [&](qsizetype at) {
        return int(static_cast<unsigned char>(raw.at(at))) | int(static_cast<unsigned char>(raw.at(at + 1))) << 8;
    };
    const int pageSize = u16(16); // header page: the page size follows the 16-byte page header
    QList<qsizetype> pages;       // data pages (type 5) of the table (relation at offset 20)
    // A page size of zero skips the loop, which would otherwise never advance; a partial page at
    // the end is ignored.
    for (qsizetype p = 0; pageSize > 0 && p + pageSize <= raw.size(); p += pageSize)
        if (raw.at(p) == 5 && u16(p + 20) == relation)
            pages << p;
    // On failure this returns with the file undamaged. With five pages the index below is 2, so
    // neither the first nor the last page is hit.
    ASSERT_GT(pages.size(), 4);
    const qsizetype page = pages.at(pages.size() / 2);
    // Starting at byte 100 leaves the type and relation fields intact, so the page still passes
    // for one of this table's, with 300 bytes of its content ruined.
    for (qsizetype i = 100; i < 400; ++i)
        raw[page + i] = '\xAB';
    WriteFile(path, raw);
}

void InsertRow(const QString &table, const QVariantMap &values)
{
    QStringList params;
    // Names go into the statement text and values are bound: keys id and nome give "(id, nome)
    // values (:id, :nome)".
    for (const QString &column : values.keys())
        params << QStringLiteral(":") + column;
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, values.keys().join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (auto it = values.begin(); it != values.end(); ++it)
        q->SetParam(it.key(), it.value());
    q->ExecSQL(QStringLiteral("preparar o banco de testes"));
}

TKVConnection *OpenCurrentWithoutOptions(const QString &path)
{
    CreateDatabase(path, TDatabaseContent::Template);
    TKVConnection *connection = OpenAsDefault(path);
    // EXPECT is used because ASSERT cannot return from a function with a result. The update
    // precedes the delete so that options it may add are removed too.
    EXPECT_TRUE(TFOLTRADBUpdate().Execute());
    Exec(connection, {QStringLiteral("delete from opcao")});
    return connection;
}

} // namespace diops::test
