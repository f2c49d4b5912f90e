#include "framework/data/kv_database_lock.h"

#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_file_error.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The bytes of the lock file: the first is shared by every copy that has the database
// open; the second is a maintenance's, held for as long as it runs.
constexpr off_t kByteUso = 0;
constexpr off_t kByteManutencao = 1;

// A copy that lets the file go holds the first byte alone for a moment (to remove the
// lock file when it is the last one): an open waits this long for it, in steps.
constexpr int kEsperaFechamentoMs = 2000;
constexpr int kPassoMs = 5;

// One lock file as this process holds it. The system's record locks belong to the
// process, and closing any descriptor of the file drops them all: the process keeps
// one descriptor per lock file and counts its holders here.
struct TLockEntry {
    int fd = -1;
    bool writable = false;
    bool made = false; // made by this process when it opened it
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

KVDatabaseLock::TChamadaTrava &lockChamada()
{
    static KVDatabaseLock::TChamadaTrava chamada = nullptr;
    return chamada;
}

int lockFcntl(int fd, int cmd, struct flock *fl)
{
    const KVDatabaseLock::TChamadaTrava chamada = lockChamada();
    return chamada ? chamada(fd, cmd, fl) : ::fcntl(fd, cmd, fl);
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

// A lock of type on the one byte at byte.
struct flock oneByte(short type, off_t byte)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    return fl;
}

// 0 when set, else the errno of the refusal.
int lockSet(int fd, short type, off_t byte)
{
    struct flock fl = oneByte(type, byte);
    for (;;) {
        if (lockFcntl(fd, F_SETLK, &fl) == 0)
            return 0;
        if (errno != EINTR)
            return errno ? errno : EIO;
    }
}

// Another process's lock is in the way (as opposed to a file system that has none).
bool lockConflicts(int err) { return err == EAGAIN || err == EACCES; }

// The lock that stands in the way of one of type on the byte, and its process.
struct TLockConflict {
    short type = F_UNLCK;
    qint64 pid = 0;
};

TLockConflict lockConflict(int fd, short type, off_t byte)
{
    struct flock fl = oneByte(type, byte);
    TLockConflict c;
    if (lockFcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK) {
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

// ---------------------------------------------------------------- processes by name

uid_t lockUidOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return static_cast<uid_t>(-1);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("Uid:"))
            return static_cast<uid_t>(line.mid(4).simplified().split(' ').value(0).toUInt());
    return static_cast<uid_t>(-1);
}

QString lockUserName(uid_t uid)
{
    struct passwd pw {
    }, *found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// " pelo usuário X" when the process is another user's.
QString lockOfUser(qint64 pid)
{
    const uid_t uid = lockUidOf(pid);
    return uid == static_cast<uid_t>(-1) || uid == ::getuid() ? QString()
                                                              : QStringLiteral(" pelo usuário ") + lockUserName(uid);
}

QString lockProcessNumber(qint64 pid)
{
    return pid > 0 ? QStringLiteral(" (processo ") + QString::number(pid) + QStringLiteral(")") : QString();
}

QString lockOtherCopy(qint64 pid)
{
    return QStringLiteral("outra cópia do ") + TZQAppInfo().AppName() + QStringLiteral(" em execução") +
           (pid > 0 ? lockOfUser(pid) : QString()) + lockProcessNumber(pid);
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

QString lockHeldText(const QString &database, qint64 pid)
{
    return QStringLiteral("O banco de dados ") + lockQuoted(database) + QStringLiteral(" está aberto em: ") +
           (pid > 0 ? KVDatabaseLock::NomeDoProcesso(pid)
                    : QStringLiteral("outro programa que usa o banco de dados (o banco de dados está em uso)")) +
           QStringLiteral(".\r\nFeche o banco de dados nesse programa e tente novamente.");
}

QString lockNoRecordLocksText(const QString &database)
{
    return QStringLiteral("A pasta do banco de dados ") + lockQuoted(database) +
           QStringLiteral(" está em um sistema de arquivos que não permite travas de registro (por exemplo, uma "
                          "pasta de rede sem o serviço de travas). O programa continua impedindo que outro "
                          "programa deste computador use o banco de dados ao mesmo tempo, mas não consegue saber "
                          "se ele está em uso em outro computador: use-o em um só computador por vez ou copie-o "
                          "para uma pasta deste computador.");
}

// The lock file that this user may not use, what it is and what to do.
QString lockForeignText(const QString &lockFile, int err)
{
    struct stat st {};
    const bool known = ::stat(QFile::encodeName(lockFile).constData(), &st) == 0;
    const QString owner = known && st.st_uid != ::getuid() ? lockUserName(st.st_uid) : QString();
    return QStringLiteral("O arquivo de controle ") + lockQuoted(lockFile) +
           (owner.isEmpty() ? QString() : QStringLiteral(", do usuário ") + owner + QStringLiteral(",")) +
           QStringLiteral(" não pode ser usado por este usuário. ") + KVFileError::Frase(err, lockFile) +
           QStringLiteral(" Enquanto ele estiver assim, o programa não avisa as outras cópias que usam este banco "
                          "de dados; o próprio banco de dados continua protegido enquanto estiver aberto. Peça ") +
           (owner.isEmpty() ? QStringLiteral("ao administrador")
                            : QStringLiteral("ao usuário ") + owner + QStringLiteral(" ou ao administrador")) +
           QStringLiteral(" que o apague (nenhuma cópia do programa o usa agora) ou que dê permissão de gravação "
                          "a ele para os usuários deste banco de dados.");
}

// Drops this process's hold of the lock file; the last holder of any copy removes it.
void lockClose(const QString &lockFile, TLockEntry &e)
{
    if (e.fd < 0)
        return;
    // Only with every other copy's lock away may the file go, and only while held (the
    // first byte alone: a maintenance elsewhere would hold it too).
    if (e.writable && lockSet(e.fd, F_WRLCK, kByteUso) == 0 && lockStillNamed(e.fd, lockFile))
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
        if (exclusive) {
            lockSet(e.fd, F_RDLCK, kByteUso);
            lockSet(e.fd, F_UNLCK, kByteManutencao);
        }
        return;
    }
    lockClose(key, e);
    lockEntries().erase(it);
}

enum class TOpenResult { Opened, NoFolder, Unusable, Failed };

// The lock file takes the database's permission bits and group, so that whoever may
// write the database may share its lock file (made with the process's own mode, a file
// of a group's database shut the others out).
void lockTakeDatabaseMode(int fd, const QString &database)
{
    struct stat db {};
    if (::stat(QFile::encodeName(database).constData(), &db) != 0)
        return;
    if (db.st_gid != ::getegid() && ::fchown(fd, static_cast<uid_t>(-1), db.st_gid) != 0) {
        // Not a member of the database's group: the lock file keeps the user's own group.
    }
    ::fchmod(fd, db.st_mode & 0666);
}

// Opens (making it when missing) the lock file. A folder that takes no new file gives
// NoFolder; a lock file this user may not open gives Unusable, unless it could be put
// right (one of the user's own made unwritable) or taken away and made anew (another's,
// in a folder where this user may remove it: nobody can hold a lock on a file that is no
// longer named, and the database itself stays guarded by the engine's lock). err
// receives the cause of a refusal.
TOpenResult lockOpen(const QString &lockFile, const QString &database, TLockEntry &e, int &err)
{
    const QByteArray name = QFile::encodeName(lockFile);
    e.made = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            lockTakeDatabaseMode(fd, database);
            e.fd = fd;
            e.writable = true;
            e.made = true;
            return TOpenResult::Opened;
        }
        if (errno != EEXIST) {
            err = errno;
            return err == EACCES || err == EPERM || err == EROFS ? TOpenResult::NoFolder : TOpenResult::Failed;
        }
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            e.fd = fd;
            e.writable = true;
            return TOpenResult::Opened;
        }
        if (errno == ENOENT)
            continue; // removed meanwhile by the copy that let it go last
        err = errno;
        if (err != EACCES && err != EPERM && err != EROFS)
            return TOpenResult::Failed;
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && st.st_uid == ::geteuid() && err != EROFS &&
            ::chmod(name.constData(), 0600) == 0)
            continue; // the user's own, made unwritable: made writable again
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            e.fd = fd;
            e.writable = false;
            return TOpenResult::Opened;
        }
        if (::unlink(name.constData()) == 0)
            continue;
        return TOpenResult::Unusable;
    }
    err = EAGAIN;
    return TOpenResult::Failed;
}

// A lock file this process has just made where no record lock can be had goes again:
// it can tell nobody anything there, and the folder is left as it was.
void lockRemoveMadeInVain(const QString &lockFile, const TLockEntry &e)
{
    if (e.made && e.fd >= 0 && lockStillNamed(e.fd, lockFile))
        ::unlink(QFile::encodeName(lockFile).constData());
}

// A lock file opened for reading only, that nobody holds: another user's left behind.
// Taken away so that one of this user's takes its place; false when it cannot be.
bool lockReplaceStale(const QString &lockFile, TLockEntry &e)
{
    const TLockConflict uso = lockConflict(e.fd, F_WRLCK, kByteUso);
    const TLockConflict manutencao = lockConflict(e.fd, F_WRLCK, kByteManutencao);
    if (uso.type != F_UNLCK || manutencao.type != F_UNLCK)
        return false;
    if (::unlink(QFile::encodeName(lockFile).constData()) != 0)
        return false;
    ::close(e.fd);
    e.fd = -1;
    return true;
}

// ---------------------------------------------------------------- the engine's lock

// The process that holds the engine's lock (flock) on the file, from the system's list of
// locks; 0 when none is listed.
qint64 lockFlockHolder(const struct stat &file)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray all = locks.readAll();
    for (const QByteArray &line : all.split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF"; a waiter's line has "->".
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 6 || parts.value(1) != "FLOCK")
            continue;
        const QList<QByteArray> id = parts.value(5).split(':');
        if (id.size() != 3)
            continue;
        bool a = false, b = false, c = false;
        const unsigned maj = id[0].toUInt(&a, 16);
        const unsigned min = id[1].toUInt(&b, 16);
        const qulonglong ino = id[2].toULongLong(&c);
        if (a && b && c && maj == major(file.st_dev) && min == minor(file.st_dev) && ino == file.st_ino)
            return parts.value(4).toLongLong();
    }
    return 0;
}

// How long a file this process's engine has just let go may still be held by it.
constexpr int kEsperaMotorMs = 3000;

} // namespace

namespace KVDatabaseLock {

QString LockFileName(const QString &database)
{
    return TKVPath::SideFileName(lockDatabasePath(database), QStringLiteral("~lock"), 0, QStringLiteral("."));
}

void SetChamadaTrava(TChamadaTrava chamada) { lockChamada() = chamada; }

QString NomeDoProcesso(qint64 pid)
{
    if (pid <= 0)
        return QStringLiteral("outro programa");
    if (pid == ::getpid())
        return QStringLiteral("esta cópia do programa");
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    const QString proprio = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!exe.isEmpty() && exe == proprio)
        return QStringLiteral("a ") + lockOtherCopy(pid);
    if (!exe.isEmpty())
        return QStringLiteral("o programa ") + lockQuoted(exe) + lockOfUser(pid) + lockProcessNumber(pid);
    const QString usuario = lockOfUser(pid);
    return (usuario.isEmpty() ? QStringLiteral("outro programa") : QStringLiteral("um programa") + usuario) +
           lockProcessNumber(pid);
}

TUso QuemUsa(const QString &database)
{
    TUso uso;
    const QString path = lockDatabasePath(database);
    if (!QFileInfo(path).isFile())
        return uso;
    const QString lockFile = LockFileName(path);
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        const TLockConflict manutencao = lockConflict(fd, F_WRLCK, kByteManutencao);
        const TLockConflict aberto = lockConflict(fd, F_WRLCK, kByteUso);
        ::close(fd);
        if (manutencao.type == F_WRLCK) {
            uso = {THolder::MaintenanceElsewhere, manutencao.pid, lockMaintenanceText(path, manutencao.pid)};
            return uso;
        }
        if (aberto.type == F_RDLCK) {
            uso = {THolder::OpenElsewhere, aberto.pid, lockOpenText(path, aberto.pid)};
            return uso;
        }
    }
    // Held by the engine of another process (another program, a copy without the lock
    // file), as the system lists it: trying the lock would keep that process out meanwhile.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return uso;
    const qint64 pid = lockFlockHolder(st);
    if (pid <= 0 || pid == ::getpid())
        return uso; // free, or this copy's own
    uso = {THolder::EngineElsewhere, pid, lockHeldText(path, pid)};
    return uso;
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
    const auto giveUp = [&] {
        if (e.fd >= 0)
            ::close(e.fd);
        lockEntries().erase(lockFile);
    };
    int waited = 0;
    for (int attempt = 0; attempt < 20;) {
        int err = 0;
        if (e.fd < 0) {
            const TOpenResult opened = lockOpen(lockFile, path, e, err);
            if (opened == TOpenResult::Unusable)
                m_aviso = lockForeignText(lockFile, err);
            // A folder that takes no new file has no lock file of anybody's: the engine's
            // lock alone guards the database there.
            if (opened != TOpenResult::Opened) {
                giveUp();
                return;
            }
        }
        err = lockSet(e.fd, F_RDLCK, kByteUso);
        if (err != 0 && !lockConflicts(err)) {
            m_aviso = lockNoRecordLocksText(path);
            lockRemoveMadeInVain(lockFile, e);
            giveUp();
            return;
        }
        if (err != 0) {
            const TLockConflict manutencao = lockConflict(e.fd, F_RDLCK, kByteManutencao);
            if (manutencao.type == F_WRLCK || waited >= kEsperaFechamentoMs) {
                const qint64 pid = manutencao.type == F_WRLCK ? manutencao.pid
                                                              : lockConflict(e.fd, F_RDLCK, kByteUso).pid;
                giveUp();
                throw EKVError(lockMaintenanceText(path, pid));
            }
            // A copy that lets the file go, for a moment.
            QThread::msleep(kPassoMs);
            waited += kPassoMs;
            continue;
        }
        if (lockStillNamed(e.fd, lockFile)) {
            e.shared = 1;
            m_key = lockFile;
            return;
        }
        ::close(e.fd);
        e.fd = -1;
        ++attempt;
    }
    giveUp();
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
        } else {
            lockSet(e.fd, F_RDLCK, kByteUso);
            lockSet(e.fd, F_UNLCK, kByteManutencao);
        }
    };
    const auto unavailable = [&](const QString &reason) {
        m_indisponivel = true;
        giveUp(reason);
    };
    int waited = 0;
    for (int attempt = 0; attempt < 20;) {
        if (e.fd < 0) {
            int err = 0;
            const TOpenResult opened = lockOpen(lockFile, m_database, e, err);
            if (opened == TOpenResult::NoFolder) {
                unavailable(QStringLiteral("Não foi possível criar o arquivo de controle ") + lockQuoted(lockFile) +
                            QStringLiteral(" ao lado do banco de dados.\r\n") + KVFileError::Causa(err, lockFile));
                return;
            }
            if (opened == TOpenResult::Unusable) {
                unavailable(lockForeignText(lockFile, err));
                return;
            }
            if (opened != TOpenResult::Opened) {
                giveUp(QStringLiteral("Não foi possível criar o arquivo de controle ") + lockQuoted(lockFile) +
                       QStringLiteral(" ao lado do banco de dados.\r\n") + KVFileError::Causa(err, lockFile));
                return;
            }
        }
        if (!e.writable) {
            // Another user's: a copy that uses it is named; one that nobody holds goes.
            if (!heldShared && lockReplaceStale(lockFile, e))
                continue;
            const TLockConflict manutencao = lockConflict(e.fd, F_WRLCK, kByteManutencao);
            const TLockConflict aberto = lockConflict(e.fd, F_WRLCK, kByteUso);
            if (manutencao.type == F_WRLCK || (aberto.type != F_UNLCK && aberto.pid != ::getpid())) {
                m_holderPid = manutencao.type == F_WRLCK ? manutencao.pid : aberto.pid;
                m_holder = manutencao.type == F_WRLCK ? KVDatabaseLock::THolder::MaintenanceElsewhere
                                                      : KVDatabaseLock::THolder::OpenElsewhere;
                giveUp(m_holder == KVDatabaseLock::THolder::MaintenanceElsewhere
                           ? lockMaintenanceText(m_database, m_holderPid)
                           : lockOpenText(m_database, m_holderPid));
                return;
            }
            unavailable(lockForeignText(lockFile, EACCES));
            return;
        }
        // The maintenance's own byte first: an open that meets the first byte taken then
        // knows a maintenance from a copy that lets the file go.
        int err = lockSet(e.fd, F_WRLCK, kByteManutencao);
        if (err != 0 && !lockConflicts(err)) {
            if (!heldShared)
                lockRemoveMadeInVain(lockFile, e);
            unavailable(lockNoRecordLocksText(m_database));
            return;
        }
        if (err != 0) {
            m_holderPid = lockConflict(e.fd, F_WRLCK, kByteManutencao).pid;
            m_holder = KVDatabaseLock::THolder::MaintenanceElsewhere;
            giveUp(lockMaintenanceText(m_database, m_holderPid));
            return;
        }
        // Held for the open connections of this process, the first byte turns exclusive in place.
        err = lockSet(e.fd, F_WRLCK, kByteUso);
        if (err != 0) {
            const TLockConflict c = lockConflict(e.fd, F_WRLCK, kByteUso);
            // A copy that lets the file go holds it exclusively for a moment.
            if (c.type == F_WRLCK && waited < kEsperaFechamentoMs) {
                lockSet(e.fd, F_UNLCK, kByteManutencao);
                QThread::msleep(kPassoMs);
                waited += kPassoMs;
                continue;
            }
            m_holderPid = c.pid;
            m_holder = KVDatabaseLock::THolder::OpenElsewhere;
            giveUp(lockOpenText(m_database, c.pid));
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
        ++attempt;
    }
    giveUp(QStringLiteral("Não foi possível travar o arquivo de controle ") + lockQuoted(lockFile) +
           QStringLiteral(" ao lado do banco de dados."));
}

TKVDatabaseWorkLock::~TKVDatabaseWorkLock() { lockRelease(m_key, true); }

void TKVDatabaseWorkLock::Require() const
{
    if (!Locked())
        throw EKVError(m_reason);
}

// ---------------------------------------------------------------- TKVDatabaseFileHold

TKVDatabaseFileHold::TKVDatabaseFileHold(const QString &file)
{
    const QString path = lockDatabasePath(file);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        m_reason = QStringLiteral("Não foi possível abrir o arquivo ") + lockQuoted(path) + QStringLiteral(".\r\n") +
                   KVFileError::Causa(err, path);
        return;
    }
    for (int waited = 0;; waited += 20) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return;
        }
        const int err = errno;
        if (err == EINTR)
            continue;
        // The engine takes this same lock on every file it opens: where the file system
        // has none, no engine can open the file either.
        if (err != EWOULDBLOCK) {
            m_fd = fd;
            return;
        }
        struct stat st {};
        m_holderPid = ::fstat(fd, &st) == 0 ? lockFlockHolder(st) : 0;
        // This process's engine lets go of a file its last connection has just closed.
        if (m_holderPid == ::getpid() && waited < kEsperaMotorMs &&
            TKVDBConnection::GetInstance()->ConnectedTo(path).isEmpty()) {
            QThread::msleep(20);
            continue;
        }
        break;
    }
    ::close(fd);
    m_reason = lockHeldText(path, m_holderPid);
}

TKVDatabaseFileHold::~TKVDatabaseFileHold() { Release(); }

void TKVDatabaseFileHold::Release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

void TKVDatabaseFileHold::Require(const QString &failure) const
{
    if (!Held())
        throw EKVError(failure.isEmpty() ? m_reason : failure + QStringLiteral("\r\n") + m_reason);
}
