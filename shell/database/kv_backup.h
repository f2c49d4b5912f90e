#pragma once
// The backup file engine: the whole database file compressed into one zlib stream
// (level 9) and expanded back over the database file. The file work runs on a
// worker thread that touches no window; the calling (interface) thread waits for it
// while it keeps processing window messages.
#include <QString>
#include <functional>

class TKVBackup {
public:
    // Backup: source = database file, target = backup file.
    // Restore: source = backup file, target = database file.
    TKVBackup(const QString &fileSource, const QString &fileTarget);

    // Closes the "default" connection and compresses the source into the target.
    // The target is written under a temporary name and gets its final name only when
    // complete, so an interrupted backup never leaves a file that looks finished.
    // Raises EKVError with the cause. The connection stays closed.
    bool Backup();

    // Closes the "default" connection, expands the backup into a temporary file in the
    // target's folder, checks that the result opens as a database of the product, and
    // only then puts it in place of the target. The previous database file is kept
    // until the new one has been opened. Any failure leaves the target as it was and
    // raises EKVError. The connection stays closed.
    bool Restore();

    QString GetFileTarget() const { return m_fileTarget; }
    QString GetFileSource() const { return m_fileSource; }

    // Runs work on a worker thread and waits for it, processing window messages
    // through the user-interface door. An exception of the work is raised again here.
    static void RunInWorker(const std::function<void()> &work);

    // Whether the file opens with the embedded engine as a database of this product:
    // DBINFO.APPKEY equal to the product key or, with no key stored, a database that
    // has table CORRESPONSABILIDADE. On false, reason holds the cause.
    static bool IsProductDatabase(const QString &fileName, QString *reason = nullptr);
    // Whether the file opens with the embedded engine at all.
    static bool OpensAsDatabase(const QString &fileName, QString *reason = nullptr);

    // Puts newFile in place of target. The current target steps aside under a free name
    // and is removed only once the new file has been opened (as a database of the
    // product when requireProduct); on any failure it comes back and EKVError is raised.
    static void ReplaceDatabaseFile(const QString &newFile, const QString &target, bool requireProduct);

private:
    static void closeDefaultConnection();
    static bool checkFile(const QString &fileName, QString *reason, bool requireProduct);
    QString m_fileSource;
    QString m_fileTarget;
};
