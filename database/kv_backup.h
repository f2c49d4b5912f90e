#pragma once
// The backup file engine: the whole database file compressed into one zlib stream
// (level 9) and expanded back over the database file. The file work runs on a
// worker thread that touches no window; the calling (interface) thread waits for it
// while it keeps processing window messages.
#include "database/kv_database_file.h"
#include "framework/data/kv_database_lock.h"

#include <QString>
#include <functional>
#include <memory>

class TKVBackup {
public:
    // Installation setting: the largest database a restore may expand to, in megabytes.
    static inline const char *const MaxRestoreSizeSetting = "Backup/MaxRestoreSizeMB";
    static constexpr qint64 DefaultMaxRestoreSizeMB = 16384;

    // Backup: source = database file, target = backup file.
    // Restore: source = backup file, target = database file.
    TKVBackup(const QString &fileSource, const QString &fileTarget);

    // Closes the "default" connection and compresses the source into the target.
    // The source is the program's alone meanwhile: refused while another copy of the
    // program or another program has it open (the engine keeps pages of an open file
    // in memory, so a copy of it could be damaged), and every other open of it is
    // refused until the backup ends. The target is written under a temporary name and
    // gets its final name only when complete, and is read back and compared with the
    // database before the backup counts as done. Raises EKVError with the cause; the
    // connection is then open again as it was. After success it stays closed.
    bool Backup();

    // Closes the "default" connection, expands the backup into a temporary file in the
    // target's folder (never past LimiteRestauracao), checks that the result opens as a
    // database of the product and passes the engine's validation, and only then puts it
    // in place of the target. The previous database file is kept until the new one has
    // been opened. Refused while another copy of the program or another program has the
    // target open; every other open of it is refused while the restore runs. Any
    // failure leaves the target as it was, the connection open again as it was, and
    // raises EKVError. After success the connection stays closed.
    bool Restore();
    // Why a file is no backup of the program (not a zlib stream: a backup of the engine's
    // own tool, a database file, anything else), with how such a file is restored; empty
    // when it may be one.
    static QString ForeignBackupText(const QString &backupFile);
    // The question asked before a restore, naming the file that will be replaced.
    static QString RestoreQuestion(const QString &backupFile, const QString &database);

    // The most a restore into the database's folder may expand to, in bytes: the free
    // space there less a margin the engine and the system need, and never more than the
    // MaxRestoreSizeSetting ceiling. tooLarge receives the message for passing it.
    static qint64 LimiteRestauracao(const QString &database, QString *tooLarge = nullptr);

    // Removes what a restore, compaction or repair killed midway left beside the
    // database. When the database file itself is missing because the kill came while it
    // stepped aside, the previous file is put back first. Does nothing while another
    // running process works on that database.
    static void RemoverArquivosTemporarios(const QString &database);

    QString GetFileTarget() const { return m_fileTarget; }
    QString GetFileSource() const { return m_fileSource; }

    // Runs work on a worker thread and waits for it, processing window messages
    // through the user-interface door. An exception of the work is raised again here.
    static void RunInWorker(const std::function<void()> &work);

    // The work files' names and the checks and swap of a database file (TKVDatabaseFile),
    // under the names the backup's callers use.
    static QString PrefixoRestauracao(const QString &database) { return TKVDatabaseFile::PrefixoRestauracao(database); }
    static QString PrefixoAnterior(const QString &database) { return TKVDatabaseFile::PrefixoAnterior(database); }
    static QString PrefixoCompactacao(const QString &database) { return TKVDatabaseFile::PrefixoCompactacao(database); }
    static QString PrefixoReparacao(const QString &database) { return TKVDatabaseFile::PrefixoReparacao(database); }
    static QString PrefixoNovo(const QString &database) { return TKVDatabaseFile::PrefixoNovo(database); }
    static bool IsProductDatabase(const QString &fileName, QString *reason = nullptr)
    {
        return TKVDatabaseFile::IsProductDatabase(fileName, reason);
    }
    static bool OpensAsDatabase(const QString &fileName, QString *reason = nullptr)
    {
        return TKVDatabaseFile::OpensAsDatabase(fileName, reason);
    }
    static void ReplaceDatabaseFile(const QString &newFile, const QString &target)
    {
        TKVDatabaseFile::ReplaceDatabaseFile(newFile, target);
    }

private:
    // RemoverArquivosTemporarios with the work lock already held.
    static void removeLeftovers(const QString &database);
    static void closeDefaultConnection();
    QString m_fileSource;
    QString m_fileTarget;
};
