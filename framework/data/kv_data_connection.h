#pragma once
// The process-wide registry of named database connections, the connection object
// it holds, and the transaction guard.
#include "framework/data/kv_structs.h"
#include "framework/system/kv_exception.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>

class QSqlError;
class TKVDatabaseUse;

// One database connection: provider, server, file, port, user, password and
// provider options; opened on demand. Backed by a QSqlDatabase of its own name.
class TKVConnection {
public:
    explicit TKVConnection(const QString &connectionID);
    ~TKVConnection();
    TKVConnection(const TKVConnection &) = delete;
    TKVConnection &operator=(const TKVConnection &) = delete;

    QString ConnectionID() const { return m_id; }
    QString ProviderName;
    QString Server;
    QString Database;
    int Port = 0;
    QString Username;
    QString Password;
    // "name=value" lines, appended by each configuration.
    QStringList SpecificOptions;
    // Value of the last "name=..." line of SpecificOptions, empty when none.
    QString SpecificOption(const QString &name) const;

    // Opens the connection (no-op when open). Raises EKVError with the engine's message.
    void Open();
    void Close();
    bool Connected() const;
    // The underlying connection; valid once the connection has been opened.
    QSqlDatabase Handle() const;
    // What the user should know of how the open file is guarded (TKVDatabaseUse::Aviso):
    // empty when all is as it should be or the connection is closed.
    QString AvisoDeUso() const;

    // Transaction state kept for TKVTransaction (nested guards join the outer one).
    int TransactionDepth() const { return m_txDepth; }
    // Grows at every Open() and at every start and end of a transaction: a statement
    // is tied to the transaction it was prepared in, so queries prepare again.
    int Generation() const { return m_generation; }
    bool InTransaction() const { return m_txDepth > 0; }

private:
    friend class TKVTransaction;
    friend class TKVSavepoint;
    QString qtDriverName() const;
    QString m_id;
    QString m_qtName;
    // While open on a database file: this copy's hold of it (framework/data/kv_database_lock.h).
    std::unique_ptr<TKVDatabaseUse> m_use;
    int m_txDepth = 0;
    int m_generation = 0;
    bool m_rollbackOnly = false;
};

class TKVDBConnection {
public:
    static TKVDBConnection *GetInstance();

    // Lower-cases the ID; creates the connection when absent, then configures it
    // from the record (reconfiguring closes an open connection first). Not opened.
    void AddConnection(const TKVDatabaseServerStruct &databaseServer);
    void AddConnection(const QString &connectionID, const TKVDatabaseServerStruct &databaseServer);
    // The "default" connection; raises EKVError when it was removed.
    TKVConnection *GetConnection() const;
    // The connection of that ID (any case), or nullptr.
    TKVConnection *GetConnection(const QString &connectionID) const;
    // Removes (closes and frees) the connection; false when there is none.
    bool DeleteConnection(const QString &connectionID);
    int ConnectionCount() const { return static_cast<int>(m_connections.size()); }
    // The IDs of the open connections to that database file (any spelling of its name),
    // but the one named except.
    QStringList ConnectedTo(const QString &database, const QString &except = QString()) const;

    // Provider name of a driver ("InterBase" for ddFirebird); empty when out of range.
    static QString ProviderName(TKVDataDriver driver);

    ~TKVDBConnection();

private:
    TKVDBConnection();
    std::map<QString, std::unique_ptr<TKVConnection>> m_connections;
};

// Rolls the connection's transaction back unless Commit() was called. A guard made
// while another one is active on the same connection joins it: only the outermost
// guard commits, and an inner guard left without Commit() makes the outer Commit()
// fail and roll back, so a half-done write never reaches the file.
class TKVTransaction {
public:
    // nullptr = the "default" connection. Raises EKVError when the connection is not
    // open or the transaction cannot start.
    explicit TKVTransaction(TKVConnection *connection = nullptr);
    ~TKVTransaction();
    TKVTransaction(const TKVTransaction &) = delete;
    TKVTransaction &operator=(const TKVTransaction &) = delete;

    void Commit();
    void Rollback();
    bool IsOuter() const { return m_outer; }

private:
    TKVConnection *m_conn;
    bool m_outer = false;
    bool m_done = false;
};

// A point inside the connection's open transaction to which the writes made since can
// be undone without ending the transaction: Release() keeps them, otherwise the
// destructor undoes them; a guard joined after the point and left without Commit()
// then no longer makes the outer Commit() fail.
class TKVSavepoint {
public:
    // nullptr = the "default" connection. Raises EKVError when no transaction is open
    // or the engine refuses the point.
    explicit TKVSavepoint(TKVConnection *connection = nullptr);
    ~TKVSavepoint();
    TKVSavepoint(const TKVSavepoint &) = delete;
    TKVSavepoint &operator=(const TKVSavepoint &) = delete;

    void Release();
    void Rollback();

private:
    void run(const QString &sql, const QString &purpose);
    TKVConnection *m_conn;
    QString m_name;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    bool m_done = false;
};

namespace KVData {
// Creates a new, empty database file (dialect 3, UTF-8) for the embedded engine.
// Raises EKVError when the file exists or cannot be created; nothing is registered.
void CreateDatabaseFile(const QString &fileName, int pageSize = 16384);
// Engine message of a failed statement turned into the program's error text:
// "Não foi possível <purpose>." and the engine's text; a refused key (KeyRefusalText)
// is said in Portuguese first, the engine's text then following "Detalhe: ".
QString ErrorText(const QString &purpose, const QString &engineMessage);
// A key the engine refused, said in Portuguese: a code the record refers to that its
// table of origin lacks, a record other records still refer to, a repeated key; the
// table and the key's value as the engine names them. Empty for any other failure.
QString KeyRefusalText(const QString &engineMessage);

// Which lines of a failed call's error the engine message keeps (blanks trimmed).
enum class TKVEngineText {
    DatabaseOrDriver,  // the database's line; the driver's when the database gave none
    DriverAndDatabase, // the driver's line, a line break, the database's (either alone when the other is empty)
    DatabaseOnly,      // the database's line; empty when the database gave none
};
// The engine's text of a failed call.
QString EngineMessage(const QSqlError &error, TKVEngineText form = TKVEngineText::DatabaseOrDriver);
// The engine's text of a failed call made to it directly: its status vector (an
// ISC_STATUS array), one line per message.
QString EngineStatusText(const intptr_t *status);
// The causes of an engine failure that a user can bring about by the file he chose or
// can act on: a file that is no database, one in use, missing, unreadable, one that
// takes no writes (read-only), a disk that takes no more and one that grants no lock
// (a share without its lock service); and the two of the engine itself: its lock folder
// refused to this user, and an engine that has stopped.
enum class TKVEngineFault {
    Other,
    NotADatabase,
    InUse,
    Missing,
    ReadError,
    ReadOnly,
    DiskFull,
    LockFolder,
    EngineStopped,
    NoLocks
};
TKVEngineFault EngineFaultOf(const QString &engineMessage);
// A Portuguese sentence for such a cause, empty for any other failure.
QString EngineFaultText(TKVEngineFault fault);
// The kind of an engine failure, as the database update tells them from its own
// (it is never shown: an engine failure is shown as a sentence and the engine's text).
inline QString EngineErrorClass() { return QStringLiteral("EDatabaseError"); }
} // namespace KVData

// A connection that did not open: the message the user reads, and apart from it the
// engine's own text and its cause.
class EKVConnectionError : public EKVError {
public:
    EKVConnectionError(const QString &message, const QString &engineText, KVData::TKVEngineFault fault)
        : EKVError(message), m_engineText(engineText), m_fault(fault)
    {
    }
    const QString &EngineText() const noexcept { return m_engineText; }
    KVData::TKVEngineFault Fault() const noexcept { return m_fault; }

private:
    QString m_engineText;
    KVData::TKVEngineFault m_fault;
};
