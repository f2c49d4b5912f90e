#include "framework/data/kv_database_lock.h"

#include "framework/data/zq_app_info.h"
#include "framework/files/kv_file_error.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One lock file as this process holds it. The system's record locks belong to the
// process, and closing any descriptor of the file drops them all: the process keeps
// one descriptor per lock file and counts its holders here.
struct TLockEntry {
    int fd = -1;
    bool writable = false;
    int shared = 0;
    int exclusive = 0;
};

// Never destroyed: connections closed by the destructors of other statics at the end of
// the process still find them.
std::mutex &lockMutex()
{
    static auto *m = new std::mutex;
    return *m;
}

std::map<QString, TLockEntry> &lockEntries()
{
    static auto *entries = new std::map<QString, TLockEntry>;
    return *entries;
}

QString lockQuoted(const QString &name)
{
    return QStringLiteral("\"") + QDir::toNativeSeparators(name) + QStringLiteral("\"");
}

QString lockDatabasePath(const QString &database)
{
    const QFileInfo fi(database.trimmed());
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

bool lockSet(int fd, short type)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &fl) == 0;
}

// The lock that stands in the way of one of type, and its process.
struct TLockConflict {
    short type = F_UNLCK;
    qint64 pid = 0;
};

TLockConflict lockConflict(int fd, short type)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    TLockConflict c;
    if (::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK) {
        c.type = fl.l_type;
        c.pid = fl.l_pid > 0 ? fl.l_pid : 0;
    }
    return c;
}

// The descriptor still names the file that the lock file's name names: a lock file
// removed and made anew meanwhile would otherwise leave two holders apart.
bool lockStillNamed(int fd, const QString &lockFile)
{
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(lockFile).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

QString lockOtherCopy(qint64 pid)
{
    return QStringLiteral("outra cópia do ") + TZQAppInfo().AppName() + QStringLiteral(" em execução") +
           (pid > 0 ? QStringLiteral(" (processo ") + QString::number(pid) + QStringLiteral(")") : QString());
}

QString lockMaintenanceText(const QString &database, qint64 pid)
{
    return QStringLiteral("O banco de dados ") + lockQuoted(database) +
           QStringLiteral(" está sendo restaurado, compactado, reparado ou copiado para um backup pela ") +
           lockOtherCopy(pid) + QStringLiteral(". Aguarde o fim dessa operação e tente novamente.");
}

QString lockOpenText(const QString &database, qint64 pid)
{
    return QStringLiteral("O banco de dados ") + lockQuoted(database) + QStringLiteral(" está aberto na ") +
           lockOtherCopy(pid) +
           QStringLiteral(". Feche o banco de dados nessa cópia do programa, ou encerre-a, e tente novamente.");
}

// Drops this process's hold of the lock file; the last holder of any copy removes it.
void lockClose(const QString &lockFile, TLockEntry &e)
{
    if (e.fd < 0)
        return;
    // Only with every other copy's lock away may the file go, and only while held.
    if (lockSet(e.fd, F_WRLCK) && lockStillNamed(e.fd, lockFile))
        ::unlink(QFile::encodeName(lockFile).constData());
    ::close(e.fd);
    e.fd = -1;
}

// One holder of this process lets go: a shared one, or the exclusive one (the lock turns
// shared again while open connections remain).
void lockRelease(const QString &key, bool exclusive)
{
    if (key.isEmpty())
        return;
    std::lock_guard<std::mutex> guard(lockMutex());
    auto it = lockEntries().find(key);
    if (it == lockEntries().end())
        return;
    TLockEntry &e = it->second;
    if (exclusive)
        --e.exclusive;
    else
        --e.shared;
    if (e.exclusive > 0)
        return;
    if (e.shared > 0) {
        if (exclusive)
            lockSet(e.fd, F_RDLCK);
        return;
    }
    lockClose(key, e);
    lockEntries().erase(it);
}

enum class TOpenResult { Opened, NoLockFile, Failed };

// Opens (making it when missing) the lock file; a folder that allows no lock file gives
// NoLockFile with err set.
TOpenResult lockOpen(const QString &lockFile, TLockEntry &e, int &err)
{
    const QByteArray name = QFile::encodeName(lockFile);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool writable = true;
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        err = errno;
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        writable = false;
        if (fd < 0)
            return TOpenResult::NoLockFile;
    }
    if (fd < 0) {
        err = errno;
        return TOpenResult::Failed;
    }
    e.fd = fd;
    e.writable = writable;
    return TOpenResult::Opened;
}

} // namespace

namespace KVDatabaseLock {

QString LockFileName(const QString &database)
{
    return TKVPath::SideFileName(lockDatabasePath(database), QStringLiteral("~lock"), 0, QStringLiteral("."));
}

} // namespace KVDatabaseLock

// ---------------------------------------------------------------- TKVDatabaseUse

TKVDatabaseUse::TKVDatabaseUse(const QString &database)
{
    const QString path = lockDatabasePath(database);
    if (!QFileInfo(path).isFile())
        return; // nothing to open, nothing to guard
    const QString lockFile = KVDatabaseLock::LockFileName(path);
    std::lock_guard<std::mutex> guard(lockMutex());
    TLockEntry &e = lockEntries()[lockFile];
    if (e.shared > 0 || e.exclusive > 0) {
        ++e.shared;
        m_key = lockFile;
        return;
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
        int err = 0;
        const TOpenResult opened = lockOpen(lockFile, e, err);
        if (opened != TOpenResult::Opened) {
            // No lock file can be made here, so no maintenance can run here either.
            lockEntries().erase(lockFile);
            return;
        }
        if (!lockSet(e.fd, F_RDLCK)) {
            const TLockConflict c = lockConflict(e.fd, F_RDLCK);
            ::close(e.fd);
            lockEntries().erase(lockFile);
            throw EKVError(lockMaintenanceText(path, c.pid));
        }
        if (lockStillNamed(e.fd, lockFile)) {
            e.shared = 1;
            m_key = lockFile;
            return;
        }
        ::close(e.fd);
        e.fd = -1;
    }
    lockEntries().erase(lockFile);
}

TKVDatabaseUse::~TKVDatabaseUse() { lockRelease(m_key, false); }

// ---------------------------------------------------------------- TKVDatabaseWorkLock

TKVDatabaseWorkLock::TKVDatabaseWorkLock(const QString &database) : m_database(lockDatabasePath(database))
{
    const QString lockFile = KVDatabaseLock::LockFileName(m_database);
    std::lock_guard<std::mutex> guard(lockMutex());
    TLockEntry &e = lockEntries()[lockFile];
    // One maintenance at a time, also within this copy: a second one would take the
    // first one's work files for leftovers.
    if (e.exclusive > 0) {
        m_holder = KVDatabaseLock::THolder::MaintenanceHere;
        m_holderPid = ::getpid();
        m_reason = QStringLiteral("O banco de dados ") + lockQuoted(m_database) +
                   QStringLiteral(
                       " está sendo restaurado, compactado, reparado ou copiado para um backup por esta cópia do ") +
                   TZQAppInfo().AppName() + QStringLiteral(". Aguarde o fim dessa operação e tente novamente.");
        return;
    }
    const bool heldShared = e.fd >= 0;
    const auto giveUp = [&](const QString &reason) {
        m_reason = reason;
        if (!heldShared) {
            if (e.fd >= 0)
                ::close(e.fd);
            lockEntries().erase(lockFile);
        }
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (e.fd < 0) {
            int err = 0;
            if (lockOpen(lockFile, e, err) != TOpenResult::Opened) {
                giveUp(QStringLiteral("Não foi possível criar o arquivo de controle ") + lockQuoted(lockFile) +
                       QStringLiteral(" ao lado do banco de dados.\r\n") + KVFileError::Causa(err, lockFile));
                return;
            }
        }
        if (!e.writable) {
            giveUp(QStringLiteral("Não foi possível gravar o arquivo de controle ") + lockQuoted(lockFile) +
                   QStringLiteral(" ao lado do banco de dados.\r\n") + KVFileError::Causa(EACCES, lockFile));
            return;
        }
        // Held for the open connections of this process, the lock turns exclusive in place.
        if (!lockSet(e.fd, F_WRLCK)) {
            const TLockConflict c = lockConflict(e.fd, F_WRLCK);
            m_holderPid = c.pid;
            m_holder = c.type == F_WRLCK ? KVDatabaseLock::THolder::MaintenanceElsewhere
                                         : KVDatabaseLock::THolder::OpenElsewhere;
            giveUp(m_holder == KVDatabaseLock::THolder::MaintenanceElsewhere ? lockMaintenanceText(m_database, c.pid)
                                                                             : lockOpenText(m_database, c.pid));
            return;
        }
        if (lockStillNamed(e.fd, lockFile)) {
            e.exclusive = 1;
            m_key = lockFile;
            return;
        }
        // Removed by a copy that let go meanwhile: this descriptor names nothing any more.
        if (heldShared)
            break;
        ::close(e.fd);
        e.fd = -1;
    }
    if (heldShared)
        lockSet(e.fd, F_RDLCK);
    giveUp(QStringLiteral("Não foi possível travar o arquivo de controle ") + lockQuoted(lockFile) +
           QStringLiteral(" ao lado do banco de dados."));
}

TKVDatabaseWorkLock::~TKVDatabaseWorkLock() { lockRelease(m_key, true); }

void TKVDatabaseWorkLock::Require() const
{
    if (!Locked())
        throw EKVError(m_reason);
}
