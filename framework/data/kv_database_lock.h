#pragma once
// Who works on a database file, and keeping everybody else out of it.
//
// Two locks guard a database file. The engine's own lock on the file (the one the
// embedded engine takes on every file it opens) keeps every other process out while it is
// held: TKVDatabaseFileHold takes it for a maintenance (restore, compaction, repair,
// backup, a new file or a copy put in place of it), from the check that nothing has the
// file open to the moment its new file is in place, so that no other copy of the program,
// no tool of the engine and no program of another user can attach the file in between.
//
// The lock file beside the database (".<file>~lock") says which copy of the program has
// the file: a copy that has it open holds a shared lock on its first byte while a
// connection to it is open, a maintenance holds its second byte and the first one alone.
// So another copy's refusal names the copy and what it does (open, or a maintenance),
// and a copy that merely lets the file go is not taken for a maintenance. The lock file
// takes the database's permission bits, so that a group that shares the database shares
// its lock file too. The locks are the system's record locks: they end with the process
// that held them, a killed one included. Within one process an open never stops a
// maintenance nor the other way round: the program's own connections are its own
// business (the maintenance closes them first).
//
// Where the lock file cannot be had (a folder that takes no new file, a file system
// without record locks, another user's lock file that this user may not use) the
// engine's lock still guards the file; what the user should know is said.
#include <QString>

struct flock;

namespace KVDatabaseLock {

// The lock file of a database file ("/folder/.dados.foltrad~lock"; a shortened form when
// the database's own name leaves no room for it).
QString LockFileName(const QString &database);

// Whose lock stopped an attempt: another copy that has the file open, one that runs a
// maintenance on it, this copy's own maintenance of it, or another process holding the
// engine's lock on the file.
enum class THolder { None, OpenElsewhere, MaintenanceElsewhere, MaintenanceHere, EngineElsewhere };

// Who has the database open or works on it, as the locks tell without taking any.
struct TUso {
    THolder holder = THolder::None;
    qint64 pid = 0;
    // Why it cannot be used now, in Portuguese, naming the holder (empty when free).
    QString texto;
};
TUso QuemUsa(const QString &database);

// The process as the user reads it: "esta cópia do programa", "a outra cópia do DIOPS
// em execução (processo 12)", "o programa \"/usr/bin/isql-fb\" (processo 34)", with the
// user's name when the process is another user's.
QString NomeDoProcesso(qint64 pid);

// The record-lock call of the lock file (fcntl's F_SETLK and F_GETLK); a test puts one
// that fails as on a file system without record locks. nullptr restores the system's.
using TChamadaTrava = int (*)(int fd, int cmd, struct ::flock *lock);
void SetChamadaTrava(TChamadaTrava chamada);

} // namespace KVDatabaseLock

// The shared lock of an open connection. Taken when the database file exists.
class TKVDatabaseUse {
public:
    // Raises EKVError naming the other copy when a maintenance of the file runs there.
    explicit TKVDatabaseUse(const QString &database);
    ~TKVDatabaseUse();
    TKVDatabaseUse(const TKVDatabaseUse &) = delete;
    TKVDatabaseUse &operator=(const TKVDatabaseUse &) = delete;

    // What the user should know when this copy holds no part of the lock file although
    // it should (a file system without record locks, another user's lock file it may not
    // read); empty otherwise.
    QString Aviso() const { return m_aviso; }

private:
    QString m_key;
    QString m_aviso;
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
    // already works on it, or when the lock file cannot be had.
    bool Locked() const { return !m_key.isEmpty(); }
    // Not held because no lock file can be had here at all (a folder that takes no new
    // file, a file system without record locks): no other copy holds one either, and the
    // engine's lock on the file (TKVDatabaseFileHold) guards it alone.
    bool Indisponivel() const { return m_indisponivel; }
    // Locked() or Indisponivel(): the maintenance may go on under the engine's lock.
    bool Permite() const { return Locked() || m_indisponivel; }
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
    bool m_indisponivel = false;
    KVDatabaseLock::THolder m_holder = KVDatabaseLock::THolder::None;
    qint64 m_holderPid = 0;
};

// The engine's own lock on a database file, taken by this process and tried once when
// made (a file this process's engine has just let go is waited for a moment). While held,
// no engine of any process attaches the file, this process's own included. Only a file
// that nothing has open can be held, so holding it also says that nothing has it open.
class TKVDatabaseFileHold {
public:
    explicit TKVDatabaseFileHold(const QString &file);
    ~TKVDatabaseFileHold();
    TKVDatabaseFileHold(const TKVDatabaseFileHold &) = delete;
    TKVDatabaseFileHold &operator=(const TKVDatabaseFileHold &) = delete;

    bool Held() const { return m_fd >= 0; }
    // The process that has the file open when it is not held (0 when unknown).
    qint64 HolderProcess() const { return m_holderPid; }
    // Why it is not held, in Portuguese, naming who has the file open.
    QString Reason() const { return m_reason; }
    // Raises EKVError with failure, a line break and Reason() when not held.
    void Require(const QString &failure) const;
    // Lets the file go.
    void Release();

private:
    int m_fd = -1;
    qint64 m_holderPid = 0;
    QString m_reason;
};
