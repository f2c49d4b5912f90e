#pragma once
// A file written whole or not at all: the bytes go to a temporary file beside the
// target (the target's name, cut where needed, and a unique part), which takes the
// target's name only when Commit succeeded. A new file is readable and writable by its
// owner only; a file that is replaced keeps its mode. A target that is a symbolic link
// stays one: the file it leads to is the one replaced. Every failure keeps the system's
// error, so that the user reads its cause (a full disk, no permission...), not the
// last call's.
#include <QString>

class TKVAtomicFile {
public:
    explicit TKVAtomicFile(const QString &target);
    // Removes the temporary file unless committed.
    ~TKVAtomicFile();
    TKVAtomicFile(const TKVAtomicFile &) = delete;
    TKVAtomicFile &operator=(const TKVAtomicFile &) = delete;

    // Creates the temporary file. False with Error() set.
    bool Open();
    // Writes all of data. False with Error() set.
    bool Write(const char *data, qint64 size);
    // Makes the bytes durable and puts the file under the target's name.
    bool Commit();
    // Drops what was written.
    void Cancel();

    // The errno of the failure (0 when none).
    int Error() const { return m_error; }
    // The failure's cause in Portuguese, the system's text after it (KVFileError::Causa).
    QString ErrorText() const;
    QString Target() const { return m_target; }
    QString TemporaryName() const { return m_temporary; }

private:
    bool fail(int err);
    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    int m_error = 0;
    bool m_committed = false;
};
