/*
 * Keeps a one-row version register in DBINFO and runs SQL scripts and single commands, all on a
 * private connection cloned from the caller's. The constructors end in the one that clones, opens
 * and registers that connection under a unique name. Later calls fetch it again by that name, so
 * statements share its transaction state, and the destructor unregisters it. Scripts run in a
 * transaction and report failures in a window, while commands report theirs only by exception or
 * return value.
 */
#include "framework/data/kv_db_update.h"

#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_sql_script.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Filled during static initialisation, so ScriptErrorText must not be called from another file's
// static initialiser, where this may still be empty.
const QString kEngineErrorClass = KVData::EngineErrorClass();

QString engineMessage(const QSqlError &error)
{
    return KVData::EngineMessage(error, KVData::TKVEngineText::DriverAndDatabase);
}

// What failed, in words, then the engine's own text on a line of its own.
QString engineFailure(const QString &message)
{
    const QString known = KVData::EngineFaultText(KVData::EngineFaultOf(message));
    return (known.isEmpty() ? QStringLiteral("O banco de dados recusou o comando.") : known) + u'\n' + message;
}

} // namespace

TKVDBUpdate::TKVDBUpdate(const QSqlDatabase &connection)
    : m_name(QStringLiteral("dbupdate-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase copy = QSqlDatabase::cloneDatabase(connection, m_name);
    if (!copy.open()) {
        const QString why = engineMessage(copy.lastError());
        // A throwing constructor gets no destructor call, so the name is unregistered here. The
        // handle is dropped first because Qt expects none alive in removeDatabase, and the error
        // text is read before that.
        copy = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw EKVError(QStringLiteral("Não foi possível abrir o Banco de Dados \"") + connection.databaseName() +
                       QStringLiteral("\".\n\n") + why);
    }
}

namespace {
QSqlDatabase openedHandle(TKVConnection *connection)
{
    if (!connection)
        connection = TKVDBConnection::GetInstance()->GetConnection();
    connection->Open();
    return connection->Handle();
}
} // namespace

TKVDBUpdate::TKVDBUpdate() : TKVDBUpdate(openedHandle(nullptr)) {}

TKVDBUpdate::TKVDBUpdate(TKVConnection *connection) : TKVDBUpdate(openedHandle(connection)) {}

TKVDBUpdate::~TKVDBUpdate()
{
    {
        // The false keeps Qt from opening a closed connection just to destroy it. The inner block
        // ends this handle's life before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) {
            // Discards a transaction a caller may have left open through Connection();
            // ExecuteScript ends its own.
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase TKVDBUpdate::Connection() const { return QSqlDatabase::database(m_name, false); }

QString TKVDBUpdate::ScriptErrorText(const QString &errorClass, const QString &message, const QString &statement)
{
    // The program's own failures are already a sentence; the engine's are its text.
    const QString cause = errorClass == kEngineErrorClass ? engineFailure(message) : message;
    return QStringLiteral("Erro ao tentar executar o script.\n\n") + cause + QStringLiteral("\n\n") + statement;
}

bool TKVDBUpdate::ExistTableDBInfo()
{
    QSqlQuery q(Connection());
    // Success of the query is the answer, not its rows: an empty table gives true, and a failure
    // of any kind gives false.
    return q.exec(QStringLiteral("SELECT DBInfoID FROM DBInfo"));
}

bool TKVDBUpdate::CreateTableDBInfo()
{
    // The result is dropped, so the return value speaks only for the key. With errorIgnore true
    // nothing is raised for a refused statement, but ExecuteScript still shows its window.
    ExecuteScript(QStringLiteral("CREATE TABLE DBINFO ( DBINFOID INTEGER NOT NULL, APPKEY VARCHAR(10),"
                                 "VERSION VARCHAR(10), DTLASTBACKUP DATE)"),
                  true);
    return ExecuteScript(QStringLiteral("ALTER TABLE DBINFO ADD CONSTRAINT PK_DBINFO PRIMARY KEY (DBINFOID)"), true);
}

bool TKVDBUpdate::IsDBInfoEmpty()
{
    if (!ExistTableDBInfo())
        return true;
    QSqlQuery q(Connection());
    if (!q.exec(QStringLiteral("SELECT * FROM DBINFO")))
        return true;
    return !q.next();
}

QString TKVDBUpdate::GetDBVersion()
{
    if (!ExistTableDBInfo())
        CreateTableDBInfo();
    QSqlQuery q(Connection());
    if (!q.exec(QStringLiteral("SELECT VERSION FROM DBINFO")) || !q.next())
        return QString();
    return q.value(0).toString().trimmed();
}

QString TKVDBUpdate::GetAppKey()
{
    if (!ExistTableDBInfo())
        CreateTableDBInfo();
    QSqlQuery q(Connection());
    if (!q.exec(QStringLiteral("SELECT APPKEY FROM DBINFO")) || !q.next())
        return QString();
    return q.value(0).toString().trimmed();
}

bool TKVDBUpdate::UpdateDBVersion(const QString &newVersion)
{
    // Creation counts only when the key was made and a second probe can read the table.
    if (!ExistTableDBInfo() && (!CreateTableDBInfo() || !ExistTableDBInfo())) {
        m_alerts.AddWarning(QStringLiteral("Erro ao tentar criar a tabela DBInfo"));
        return false;
    }
    QSqlDatabase db = Connection();
    QSqlQuery q(db);
    // The first call, say with "1.0", inserts row 1; a later one with "1.1" updates it. The UPDATE
    // needs no WHERE because the register holds a single row.
    if (IsDBInfoEmpty()) {
        q.prepare(QStringLiteral("INSERT INTO DBINFO (DBINFOID, VERSION) VALUES (1, ?)"));
    } else {
        q.prepare(QStringLiteral("UPDATE DBINFO SET VERSION = ?"));
    }
    q.addBindValue(newVersion);
    if (!q.exec()) {
        KVUserInterface::Current().ShowGlobalError(
            ScriptErrorText(kEngineErrorClass, engineMessage(q.lastError()), q.lastQuery()));
        return false;
    }
    return true;
}

bool TKVDBUpdate::UpdateAPPKey(const QString &appKey)
{
    // Only UpdateDBVersion inserts the row, so it has to run first: on an empty table this UPDATE
    // matches nothing and still returns true.
    QSqlQuery q(Connection());
    q.prepare(QStringLiteral("UPDATE DBINFO SET APPKEY = ?"));
    q.addBindValue(appKey);
    if (!q.exec()) {
        KVUserInterface::Current().ShowGlobalError(
            ScriptErrorText(kEngineErrorClass, engineMessage(q.lastError()), q.lastQuery()));
        return false;
    }
    return true;
}

bool TKVDBUpdate::ExistTable(const QString &tableName)
{
    QSqlQuery q(Connection());
    // Firebird pads catalogue names with blanks and may leave the system flag null, hence TRIM and
    // COALESCE. With both sides in upper case, " dbinfo " finds DBINFO.
    q.prepare(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                             "AND UPPER(TRIM(RDB$RELATION_NAME)) = ?"));
    q.addBindValue(tableName.trimmed().toUpper());
    return q.exec() && q.next();
}

bool TKVDBUpdate::ExecuteScript(const QString &script, bool errorIgnore)
{
    QSqlDatabase db = Connection();
    const auto statements = KVSqlScript::Split(script);
    // Failing to start the transaction raises even with errorIgnore true, and shows no window.
    if (!db.transaction())
        throw EKVError(QStringLiteral("Erro ao tentar executar o script.\n\n") +
                       engineFailure(engineMessage(db.lastError())));
    for (const KVSqlScript::Statement &st : statements) {
        QSqlQuery q(db);
        if (!q.exec(st.text)) {
            const QString text = ScriptErrorText(kEngineErrorClass, engineMessage(q.lastError()), st.text);
            // Releases the statement before the rollback; the message was built earlier, while the
            // query still held its error.
            q.finish();
            db.rollback();
            KVUserInterface::Current().ShowGlobalError(text);
            if (!errorIgnore)
                throw EKVError(text);
            return false;
        }
    }
    // Firebird defers part of its schema work to the commit, so this can fail after every
    // statement passed. No single statement is to blame then, and the message quotes the whole
    // script.
    if (!db.commit()) {
        const QString text = ScriptErrorText(kEngineErrorClass, engineMessage(db.lastError()), script.trimmed());
        db.rollback();
        KVUserInterface::Current().ShowGlobalError(text);
        if (!errorIgnore)
            throw EKVError(text);
        return false;
    }
    return true;
}

bool TKVDBUpdate::ExecuteScript(const QStringList &script, bool errorIgnore)
{
    // Entries are lines, not statements: one statement may span several, and Split finds the
    // boundaries after joining.
    return ExecuteScript(script.join(u'\n'), errorIgnore);
}

bool TKVDBUpdate::ExecuteCommand(const QString &command, bool errorIgnore)
{
    // Without a transaction opened here the driver commits by itself; inside one begun on
    // Connection() the command joins it. The text is not split, so it must be a single statement.
    QSqlQuery q(Connection());
    if (q.exec(command))
        return true;
    if (!errorIgnore)
        throw EKVError(QStringLiteral("Erro ao tentar executar o comando SQL.\n\n") +
                       engineFailure(engineMessage(q.lastError())));
    return false;
}

bool TKVDBUpdate::ExecuteCommand(const QStringList &command, bool errorIgnore)
{
    return ExecuteCommand(command.join(u'\n'), errorIgnore);
}
