#include "database/kv_backup.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_io.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_data_fbe_fix.h"
#include "database/kv_database_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>
#include <QUuid>

#include <algorithm>
#include <limits>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

QString quoted(const QString &name) { return QStringLiteral("\"") + name + QStringLiteral("\""); }

[[noreturn]] void notFound(const QString &fileName)
{
    throw EKVError(QStringLiteral("O arquivo ") + quoted(fileName) + QStringLiteral(" não foi encontrado!"));
}

constexpr qint64 kMB = 1024 * 1024;
// Left free beside a restored database for the engine's own work and the system.
constexpr qint64 kFreeSpaceMargin = 64 * kMB;

// A free name beside target (created empty at once, so nobody else takes it), beginning
// with prefix.
QString sideName(const QString &prefix)
{
    const QFileInfo fi(prefix);
    return TKVPath::GetTempFileName(fi.absolutePath(), fi.fileName(), QStringLiteral(".tmp"));
}

bool removeEntry(const QFileInfo &entry)
{
    return entry.isDir() && !entry.isSymLink() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                               : QFile::remove(entry.absoluteFilePath());
}

} // namespace

TKVDatabaseWorkLock::TKVDatabaseWorkLock(const QString &database)
    : m_database(QFileInfo(database).absoluteFilePath()),
      m_lock(std::make_unique<QLockFile>(m_database + QStringLiteral(".manutencao.lock")))
{
    // Only a holder that is no longer running frees the lock: an operation may take
    // longer than any fixed age.
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
}

TKVDatabaseWorkLock::~TKVDatabaseWorkLock() = default;

bool TKVDatabaseWorkLock::Locked() const { return m_lock->isLocked(); }

void TKVDatabaseWorkLock::Require() const
{
    if (Locked())
        return;
    if (m_lock->error() == QLockFile::LockFailedError)
        throw EKVError(QStringLiteral("O banco de dados ") + quoted(m_database) +
                       QStringLiteral(" está sendo restaurado, compactado ou reparado por outro programa. "
                                      "Aguarde o fim dessa operação e tente novamente."));
    throw EKVError(QStringLiteral("Não foi possível gravar na pasta ") + quoted(QFileInfo(m_database).absolutePath()) +
                   QStringLiteral(" do banco de dados."));
}

void TKVBackup::RemoverArquivosTemporarios(const QString &database)
{
    if (database.trimmed().isEmpty())
        return;
    const TKVDatabaseWorkLock lock(database.trimmed());
    if (lock.Locked())
        removeLeftovers(database.trimmed());
}

void TKVBackup::removeLeftovers(const QString &database)
{
    const QFileInfo db(database);
    const QDir folder = db.absoluteDir();
    if (!folder.exists())
        return;
    const QString previousTag = QFileInfo(PrefixoAnterior(database)).fileName();
    QStringList tags;
    for (const QString &prefix :
         {PrefixoRestauracao(database), PrefixoCompactacao(database), PrefixoReparacao(database)})
        tags << QFileInfo(prefix).fileName();

    QFileInfoList previous, work;
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(previousTag))
            previous << entry;
        else if (std::any_of(tags.cbegin(), tags.cend(), [&](const QString &tag) { return name.startsWith(tag); }))
            work << entry;
    }
    // Stopped while the database stood aside: the most recent previous file is it (an
    // empty one is only a name taken for the swap).
    if (!db.exists()) {
        auto newest = previous.end();
        for (auto it = previous.begin(); it != previous.end(); ++it)
            if (it->isFile() && it->size() > 0 && (newest == previous.end() || newest->lastModified() < it->lastModified()))
                newest = it;
        if (newest != previous.end() && TKVDatabaseFile::RenameOver(newest->absoluteFilePath(), db.absoluteFilePath()))
            previous.erase(newest);
    }
    // Without the database nothing goes: what is left may be all there is of it.
    if (!QFileInfo::exists(db.absoluteFilePath()))
        return;
    for (const QFileInfo &entry : std::as_const(previous) + std::as_const(work))
        removeEntry(entry);
}

qint64 TKVBackup::LimiteRestauracao(const QString &database, QString *tooLarge)
{
    bool ok = false;
    qint64 ceilingMB = KVString::Trim(KVNetSettings::Value(MaxRestoreSizeSetting)).toLongLong(&ok);
    if (!ok || ceilingMB <= 0)
        ceilingMB = DefaultMaxRestoreSizeMB;
    const qint64 ceiling = ceilingMB > std::numeric_limits<qint64>::max() / kMB ? std::numeric_limits<qint64>::max()
                                                                                 : ceilingMB * kMB;
    const QString folder = QFileInfo(database).absolutePath();
    const QStorageInfo storage(folder);
    const qint64 available = storage.isValid() ? storage.bytesAvailable() : -1;
    const qint64 room = available < 0 ? ceiling : std::max<qint64>(0, available - kFreeSpaceMargin);
    if (tooLarge) {
        if (room < ceiling)
            *tooLarge = QStringLiteral("O banco de dados do backup não cabe no espaço livre da pasta ") + quoted(folder) +
                        QStringLiteral(" (") + QString::number(available / kMB) +
                        QStringLiteral(" MB disponíveis). Libere espaço no disco e tente novamente.");
        else
            *tooLarge = QStringLiteral("O banco de dados do backup passa de ") + QString::number(ceilingMB) +
                        QStringLiteral(" MB, o tamanho máximo permitido para a restauração nesta instalação "
                                       "(configuração ") + quoted(QString::fromLatin1(MaxRestoreSizeSetting)) +
                        QStringLiteral(").");
    }
    return std::min(room, ceiling);
}

TKVBackup::TKVBackup(const QString &fileSource, const QString &fileTarget)
    : m_fileSource(fileSource), m_fileTarget(fileTarget)
{
}

void TKVBackup::closeDefaultConnection()
{
    if (TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default")))
        conn->Close();
}

void TKVBackup::RunInWorker(const std::function<void()> &work)
{
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        cv.notify_all();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (cv.wait_for(lock, std::chrono::milliseconds(25), [&] { return done; }))
                break;
        }
        KVUserInterface::Current().ProcessMessages();
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

bool TKVBackup::Backup()
{
    m_fileTarget = m_fileTarget.trimmed();
    closeDefaultConnection();
    const QString source = m_fileSource;
    const QString target = m_fileTarget;
    if (!TKVFile::Exists(source))
        notFound(source);
    RunInWorker([&] { TKVFile::FileZip(source, target); });
    return true;
}

bool TKVBackup::Restore()
{
    m_fileSource = m_fileSource.trimmed();
    closeDefaultConnection();
    const QString source = m_fileSource;
    const QString target = m_fileTarget;
    if (!TKVFile::Exists(source))
        notFound(source);
    const auto cannot = [&](const QString &cause) {
        return EKVError(QStringLiteral("Não foi possível descompactar o arquivo ") + quoted(source) +
                        QStringLiteral(".\r\n") + cause);
    };

    const TKVDatabaseWorkLock lock(target);
    lock.Require();
    // What an earlier restore killed midway left would take the room this one needs.
    removeLeftovers(target);

    const QString expanded = sideName(PrefixoRestauracao(target));
    if (expanded.isEmpty())
        throw cannot(QStringLiteral("Não foi possível criar um arquivo temporário na pasta ") +
                     quoted(QFileInfo(target).absolutePath()) + QStringLiteral("."));
    struct Cleanup {
        QString file;
        ~Cleanup()
        {
            if (!file.isEmpty())
                QFile::remove(file);
        }
    } cleanExpanded{expanded};

    QString tooLarge;
    const qint64 limit = LimiteRestauracao(target, &tooLarge);
    RunInWorker([&] { TKVFile::FileUnZip(source, expanded, limit, tooLarge); });

    QString reason;
    if (!IsProductDatabase(expanded, &reason))
        throw cannot(QStringLiteral("O conteúdo não é um banco de dados do ") + TZQAppInfo().AppName() +
                     QStringLiteral(": ") + reason);

    // A backup of a damaged database is whole as a file, so the engine itself must
    // look at every page before the good current file goes.
    TKVFBEFix validation;
    if (!validation.Validar(expanded))
        throw cannot(QStringLiteral("O banco de dados do backup está danificado: a validação do banco de dados "
                                    "encontrou erros. O banco de dados atual foi mantido.\r\n\r\n") +
                     validation.GetLog().trimmed());

    ReplaceDatabaseFile(expanded, target, true);
    cleanExpanded.file.clear();
    return true;
}

QString TKVBackup::RestoreQuestion(const QString &backupFile, const QString &database)
{
    return QStringLiteral("O banco de dados ") + quoted(QDir::toNativeSeparators(database)) +
           QStringLiteral(" será substituído pelo conteúdo do backup ") + quoted(QDir::toNativeSeparators(backupFile)) +
           QStringLiteral(".\r\nOs dados atuais desse banco serão perdidos.\r\n\r\nDeseja continuar?");
}
