#include "framework/files/kv_atomic_file.h"

#include "framework/files/kv_file_error.h"
#include "framework/files/kv_io.h"
#include "framework/files/kv_work_files.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString atomicRandomPart()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 8; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return part;
}

} // namespace

// A target reached through a symbolic link is the file the link leads to: that file is
// replaced, its work file made beside it, and the link stays.
TKVAtomicFile::TKVAtomicFile(const QString &target) : m_target(TKVPath::ResolveLinks(target)) {}

TKVAtomicFile::~TKVAtomicFile()
{
    if (!m_committed)
        Cancel();
}

bool TKVAtomicFile::fail(int err)
{
    m_error = err ? err : EIO;
    return false;
}

QString TKVAtomicFile::ErrorText() const { return KVFileError::Causa(m_error, m_target); }

bool TKVAtomicFile::Open()
{
    Cancel();
    m_error = 0;
    m_committed = false;
    const QString folder = QFileInfo(m_target).absolutePath();
    // A target name the file system cannot take is told before anything is written.
    if (QFile::encodeName(QFileInfo(m_target).fileName()).size() > KVFileError::NomeMaximo(folder))
        return fail(ENAMETOOLONG);
    const QString base = QFileInfo(m_target).fileName();
    const int limit = KVFileError::NomeMaximo(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The target's own name first, cut where the unique part would pass the limit:
        // whatever cleans up the target's work files knows it by that beginning.
        const QString suffix = QLatin1Char('.') + atomicRandomPart() + QStringLiteral(".tmp");
        QString cut = base;
        while (!cut.isEmpty() && QFile::encodeName(cut + suffix).size() > limit)
            cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
        const QString name = QFileInfo(m_target).absoluteDir().filePath(cut + suffix);
        // Recorded before it is made: a run killed at any point leaves nothing unnamed,
        // and the next start removes what it left.
        KVArquivosDeTrabalho::Registrar(name);
        const int fd = ::open(
            QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = name;
            return true;
        }
        const int err = errno;
        KVArquivosDeTrabalho::Esquecer(name);
        if (err != EEXIST)
            return fail(err);
    }
    return fail(EEXIST);
}

bool TKVAtomicFile::Write(const char *data, qint64 size)
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += n;
        size -= n;
    }
    return true;
}

bool TKVAtomicFile::Commit()
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    struct stat replaced {};
    if (::stat(QFile::encodeName(m_target).constData(), &replaced) == 0 &&
        ::fchmod(m_fd, replaced.st_mode & 07777) != 0)
        return fail(errno);
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(errno);
    m_committed = true;
    KVArquivosDeTrabalho::Esquecer(m_temporary);
    m_temporary.clear();
    return true;
}

void TKVAtomicFile::Cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        KVArquivosDeTrabalho::Esquecer(m_temporary);
        m_temporary.clear();
    }
}
