#pragma once
// Which copy of the program works on a database file, told through a small hidden lock
// file beside it (".<file>~lock", mode 0600), there while the file is open or worked on.
// A copy that has the file open holds a shared lock on it for as long as a connection to
// the file is open; a restore, compaction, repair or backup holds the exclusive lock. So
// a maintenance starts only while no other copy has the file open, and while it runs
// every other copy's open of the file is refused. The locks are the system's record locks: they end with the
// process that held them, a killed one included, and are told apart from a live one by
// the process that holds them. Within one process an open never stops a maintenance nor
// the other way round: the program's own connections are its own business (the
// maintenance closes them first).
#include <QString>

namespace KVDatabaseLock {

// The lock file of a database file ("/folder/.dados.foltrad~lock"; a shortened form when
// the database's own name leaves no room for it).
QString LockFileName(const QString &database);

// Whose lock stopped an attempt: another copy that has the file open, one that runs a
// maintenance on it, or this copy's own maintenance of it.
enum class THolder { None, OpenElsewhere, MaintenanceElsewhere, MaintenanceHere };

} // namespace KVDatabaseLock

// The shared lock of an open connection. Taken when the database file exists and its
// folder allows a lock file (a read-only folder has none, and no maintenance can run
// there either).
class TKVDatabaseUse {
public:
    // Raises EKVError naming the other copy when a maintenance of the file runs there.
    explicit TKVDatabaseUse(const QString &database);
    ~TKVDatabaseUse();
    TKVDatabaseUse(const TKVDatabaseUse &) = delete;
    TKVDatabaseUse &operator=(const TKVDatabaseUse &) = delete;

private:
    QString m_key;
};

// The exclusive lock of a maintenance, tried once when made. One maintenance of a file
// at a time, also within one copy.
class TKVDatabaseWorkLock {
public:
    explicit TKVDatabaseWorkLock(const QString &database);
    ~TKVDatabaseWorkLock();
    TKVDatabaseWorkLock(const TKVDatabaseWorkLock &) = delete;
    TKVDatabaseWorkLock &operator=(const TKVDatabaseWorkLock &) = delete;

    // False when another running copy has the file open or works on it, when this copy
    // already works on it, or when the lock file cannot be made.
    bool Locked() const { return !m_key.isEmpty(); }
    KVDatabaseLock::THolder Holder() const { return m_holder; }
    // The process of the other copy (0 when unknown).
    qint64 HolderProcess() const { return m_holderPid; }
    // Why it is not held, in Portuguese (empty when held).
    QString Reason() const { return m_reason; }
    // Raises EKVError with Reason() when the lock is not held.
    void Require() const;

private:
    QString m_database;
    QString m_key;
    QString m_reason;
    KVDatabaseLock::THolder m_holder = KVDatabaseLock::THolder::None;
    qint64 m_holderPid = 0;
};
