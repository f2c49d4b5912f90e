#include "database/kv_backup.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_file_error.h"
#include "framework/files/kv_io.h"
#include "framework/files/kv_work_files.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_data_fbe_fix.h"
#include "database/kv_database_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUuid>

#include <algorithm>
#include <limits>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace {

QString quoted(const QString &name) { return QStringLiteral("\"") + name + QStringLiteral("\""); }

[[noreturn]] void notFound(const QString &fileName)
{
    throw EKVError(QStringLiteral("O arquivo ") + quoted(fileName) + QStringLiteral(" não foi encontrado!"));
}

constexpr qint64 kMB = 1024 * 1024;
// Left free beside a restored database for the engine's own work and the system.
constexpr qint64 kFreeSpaceMargin = 64 * kMB;

bool removeEntry(const QFileInfo &entry)
{
    return entry.isDir() && !entry.isSymLink() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                               : QFile::remove(entry.absoluteFilePath());
}

} // namespace

void TKVBackup::RemoverArquivosTemporarios(const QString &database)
{
    if (database.trimmed().isEmpty())
        return;
    // Beside the file a symbolic link leads to: where a maintenance made them.
    const QString db = TKVPath::ResolveLinks(database.trimmed());
    // Nothing goes while any process works on the database: its work files are its own.
    const TKVDatabaseWorkLock lock(db);
    if (!lock.Permite())
        return;
    if (QFileInfo::exists(db) && !TKVDatabaseFileHold(db).Held())
        return;
    removeLeftovers(db);
}

void TKVBackup::removeLeftovers(const QString &database)
{
    const QFileInfo db(database);
    const QDir folder = db.absoluteDir();
    if (!folder.exists())
        return;
    const QString previousTag = QFileInfo(PrefixoAnterior(database)).fileName();
    QStringList tags;
    for (const QString &prefix : {PrefixoRestauracao(database),
                                  PrefixoCompactacao(database),
                                  PrefixoReparacao(database),
                                  PrefixoNovo(database)}) {
        tags << QFileInfo(prefix).fileName();
        // The lock file a work file had while the engine checked it.
        tags << QStringLiteral(".") + QFileInfo(prefix).fileName();
    }

    QFileInfoList previous, work;
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                       QDir::NoDotAndDotDot);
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
            if (it->isFile() && it->size() > 0 &&
                (newest == previous.end() || newest->lastModified() < it->lastModified()))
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
            *tooLarge = QStringLiteral("O banco de dados do backup não cabe no espaço livre da pasta ") +
                        quoted(folder) + QStringLiteral(" (") + QString::number(available / kMB) +
                        QStringLiteral(" MB disponíveis). Libere espaço no disco e tente novamente.");
        else
            *tooLarge = QStringLiteral("O banco de dados do backup passa de ") + QString::number(ceilingMB) +
                        QStringLiteral(" MB, o tamanho máximo permitido para a restauração nesta instalação "
                                       "(configuração ") +
                        quoted(QString::fromLatin1(MaxRestoreSizeSetting)) + QStringLiteral(").");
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

namespace {

// The "default" connection as it was before a backup or restore: opened again when the
// operation fails, so that the current database goes on working as before the attempt.
class TReabreSeFalhar {
public:
    TReabreSeFalhar()
        : m_conn(TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default"))),
          m_aberta(m_conn && m_conn->Connected())
    {
    }
    ~TReabreSeFalhar()
    {
        // A program being ended opens nothing again.
        if (!m_aberta || m_concluida || m_conn->Connected() || KVEnvironment::EncerramentoPedido())
            return;
        try {
            m_conn->Open();
        } catch (const std::exception &) {
            // The operation's own failure is what the user reads; the next open says this.
        }
    }
    TReabreSeFalhar(const TReabreSeFalhar &) = delete;
    TReabreSeFalhar &operator=(const TReabreSeFalhar &) = delete;
    void Concluida() { m_concluida = true; }

private:
    TKVConnection *m_conn;
    bool m_aberta;
    bool m_concluida = false;
};

} // namespace

bool TKVBackup::Backup()
{
    m_fileTarget = m_fileTarget.trimmed();
    const QString source = m_fileSource;
    const QString target = m_fileTarget;
    TReabreSeFalhar reabrir;
    if (!TKVFile::Exists(source))
        notFound(source);
    const QString failure = QStringLiteral("Não foi possível fazer o backup do banco de dados ") + quoted(source) +
                            QStringLiteral(".");
    if (QFileInfo::exists(target) && QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        throw EKVError(failure + QStringLiteral("\r\nO arquivo do backup não pode ser o próprio banco de dados."));
    // Taken while this copy still has the file open: its hold turns exclusive in place,
    // so no other copy can open the file between the close and the copy. A folder that
    // takes no lock file has none of anybody's: the engine's lock below guards it alone.
    const TKVDatabaseWorkLock lock(source);
    if (!lock.Permite())
        throw EKVError(failure + QStringLiteral("\r\n") + lock.Reason());
    closeDefaultConnection();
    // Nothing has the file open (the engine keeps pages of an open file in memory, so a
    // copy of it could be damaged) and nothing can open it until the copy is read back.
    const TKVDatabaseFileHold hold(source);
    hold.Require(failure);
    RunInWorker([&] {
        TKVFile::FileZip(source, target);
        // Read back before it counts: a backup that does not give the database again
        // must not be taken for one.
        try {
            TKVFile::FileZipCompare(target, source);
        } catch (const EKVError &) {
            QFile::remove(target);
            throw;
        }
    });
    reabrir.Concluida();
    return true;
}

bool TKVBackup::Restore()
{
    m_fileSource = m_fileSource.trimmed();
    const QString source = m_fileSource;
    // A database reached through a symbolic link: the file the link leads to is replaced,
    // its work files beside it, and the link stays.
    const QString target = TKVPath::ResolveLinks(m_fileTarget);
    TReabreSeFalhar reabrir;
    if (!TKVFile::Exists(source))
        notFound(source);
    const auto cannot = [&](const QString &cause) {
        return EKVError(QStringLiteral("Não foi possível descompactar o arquivo ") + quoted(source) +
                        QStringLiteral(".\r\n") + cause);
    };
    const QString refused = QStringLiteral("Não foi possível restaurar o backup ") + quoted(source) +
                            QStringLiteral(".");
    // A file that is no backup of the program is said before anything is closed.
    if (const QString foreign = ForeignBackupText(source); !foreign.isEmpty())
        throw EKVError(refused + QStringLiteral("\r\n") + foreign);

    // Taken while this copy still has the file open (see Backup).
    const TKVDatabaseWorkLock lock(target);
    if (!lock.Permite())
        throw EKVError(refused + QStringLiteral("\r\n") + lock.Reason());
    closeDefaultConnection();
    // From here until the restored file is in place nothing else attaches the database:
    // whatever another program committed meanwhile would go with the file it replaces.
    const TKVDatabaseFileHold hold(target);
    hold.Require(refused);
    // What an earlier restore killed midway left would take the room this one needs.
    removeLeftovers(target);

    // Recorded before it is made: a run killed before the end leaves it, and the next
    // start removes it.
    int err = 0;
    const QString expanded = KVArquivosDeTrabalho::CriarArquivo(PrefixoRestauracao(target), &err);
    if (expanded.isEmpty())
        throw cannot(QStringLiteral("Não foi possível criar um arquivo temporário na pasta ") +
                     quoted(QFileInfo(target).absolutePath()) + QStringLiteral(".\r\n") +
                     KVFileError::Causa(err, QFileInfo(target).absolutePath()));
    struct Cleanup {
        QString file;
        ~Cleanup()
        {
            if (file.isEmpty())
                return;
            QFile::remove(file);
            KVArquivosDeTrabalho::Esquecer(file);
        }
    } cleanExpanded{expanded};

    QString tooLarge;
    const qint64 limit = LimiteRestauracao(target, &tooLarge);
    RunInWorker([&] { TKVFile::FileUnZip(source, expanded, limit, tooLarge); });

    QString reason;
    switch (TKVDatabaseFile::Verificar(expanded, &reason)) {
    case TKVDatabaseFile::TConteudo::DoProduto:
        break;
    case TKVDatabaseFile::TConteudo::DeOutroPrograma:
    case TKVDatabaseFile::TConteudo::NaoEBanco:
        throw cannot(QStringLiteral("O conteúdo do backup não é um banco de dados do ") + TZQAppInfo().AppName() +
                     QStringLiteral(". O banco de dados atual foi mantido.\r\n") + reason);
    case TKVDatabaseFile::TConteudo::NaoAbriu:
        // Nothing is known of the content: only that it could not be looked at.
        throw cannot(QStringLiteral("Não foi possível abrir o banco de dados do backup para conferi-lo. O banco de "
                                    "dados atual foi mantido.\r\n") +
                     reason);
    }

    // A backup of a damaged database is whole as a file, so the engine itself must
    // look at every page before the good current file goes.
    TKVFBEFix validation;
    if (!validation.Validar(expanded))
        throw cannot(QStringLiteral("O banco de dados do backup está danificado: a validação do banco de dados "
                                    "encontrou erros. O banco de dados atual foi mantido.\r\n\r\n") +
                     validation.GetLog().trimmed());

    ReplaceDatabaseFile(expanded, target);
    KVArquivosDeTrabalho::Esquecer(expanded);
    cleanExpanded.file.clear();
    reabrir.Concluida();
    return true;
}

QString TKVBackup::ForeignBackupText(const QString &backupFile)
{
    // Only a plain file is looked at twice: a pipe's first bytes belong to the expansion.
    struct stat st {};
    if (::stat(QFile::encodeName(backupFile).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    QFile file(backupFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString(); // the expansion says why it cannot be read
    const QByteArray head = file.read(2);
    // A zlib stream begins with the deflate method and a check of its first two bytes.
    if (head.size() < 2 ||
        ((static_cast<unsigned char>(head[0]) & 0x0F) == 8 &&
         ((static_cast<unsigned char>(head[0]) << 8) | static_cast<unsigned char>(head[1])) % 31 == 0))
        return QString();
    const QString app = TZQAppInfo().AppName();
    const QString ext = TZQAppDBInfo().BKDefaultExtension();
    return QStringLiteral("O arquivo ") + quoted(QDir::toNativeSeparators(backupFile)) +
           QStringLiteral(" não é um backup feito pelo ") + app +
           QStringLiteral(". Aqui só pode ser restaurado um "
                          "backup feito pelo próprio programa (arquivo .") +
           ext +
           QStringLiteral(", gerado em \"Fazer Backup\"). O banco de dados atual foi mantido.\r\n\r\n"
                          "Um backup feito com a ferramenta gbak do banco de dados é restaurado com a mesma "
                          "ferramenta, em um arquivo novo (por exemplo: gbak -c arquivo.fbk novo.") +
           TZQAppDBInfo().DBDefaultExtension() + QStringLiteral("); depois, abra o arquivo restaurado em \"Abrir\".");
}

QString TKVBackup::RestoreQuestion(const QString &backupFile, const QString &database)
{
    return QStringLiteral("O banco de dados ") + quoted(QDir::toNativeSeparators(database)) +
           QStringLiteral(" será substituído pelo conteúdo do backup ") + quoted(QDir::toNativeSeparators(backupFile)) +
           QStringLiteral(".\r\nOs dados atuais desse banco serão perdidos.\r\n\r\nDeseja continuar?");
}
