#include "database/kv_data_fbe_fix.h"

#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/files/kv_file_error.h"
#include "framework/files/kv_io.h"
#include "framework/files/kv_work_files.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_stop_signals.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_database_file.h"
#include "framework/data/kv_database_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

QString &gbakPath()
{
    static QString path = QStringLiteral("/usr/bin/gbak");
    return path;
}

QString &gfixPath()
{
    static QString path = QStringLiteral("/usr/bin/gfix");
    return path;
}

// The same file, whether named through a symbolic link or not.
bool sameFile(const QString &a, const QString &b)
{
    return TKVPath::ResolveLinks(a.trimmed()) == TKVPath::ResolveLinks(b.trimmed());
}

// A file's name as given to a tool run from folder.
QString fbeFixRelative(const QString &folder, const QString &file) { return QDir(folder).relativeFilePath(file); }

// Character-set switches of the engine's tool; it accepts them on the restore only.
const QStringList kFixFss{QStringLiteral("-FIX_FSS_METADATA"),
                          QStringLiteral("ISO8859_1"),
                          QStringLiteral("-FIX_FSS_DATA"),
                          QStringLiteral("ISO8859_1")};

} // namespace

// The tools' log and the intermediate backup of a compaction, in a folder of its own: a
// run killed before the end leaves it, and the next start removes it.
TKVFBEFix::TKVFBEFix() : m_work(KVArquivosDeTrabalho::PrefixoManutencao()) {}

TKVFBEFix::~TKVFBEFix() = default;

QString TKVFBEFix::GBakPath() { return gbakPath(); }
void TKVFBEFix::SetGBakPath(const QString &path) { gbakPath() = path; }
QString TKVFBEFix::GFixPath() { return gfixPath(); }
void TKVFBEFix::SetGFixPath(const QString &path) { gfixPath() = path; }

QString TKVFBEFix::LogFileName() const { return m_work.FilePath(QStringLiteral("log.txt")); }

void TKVFBEFix::appendLog(const QString &text)
{
    QFile log(LogFileName());
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(text.toUtf8());
}

int TKVFBEFix::run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The files are named from their folder: the tools keep a database's name in a field
    // of 255 bytes, and a longer full name gave a backup that cannot be restored.
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    // The tool ends with the program, however the program ends: a tool left running
    // would keep the database in use.
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        KVStopSignals::DevolverAoFilho();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
    // The embedded engine needs no credentials as the owner of the file; where a
    // server does, it reads them from here rather than from the command line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tool keeps its lock files where this program's engine does.
    TKVDataEngine::CheckLockFolder();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), TKVDataEngine::LockFolder());
    env.insert(QStringLiteral("ISC_USER"), TZQAppDBInfo::AdminUser());
    env.insert(QStringLiteral("ISC_PASSWORD"), TZQAppDBInfo::AdminPassword());
    process.setProcessEnvironment(env);
    process.start();
    if (!process.waitForStarted(-1))
        throw EKVError(QStringLiteral("Não foi possível executar ") + QStringLiteral("\"") + program +
                       QStringLiteral("\".\r\n") + process.errorString());
    // The tool may end while the windows are served: its state, not the wait's answer,
    // says when it has (a wait on an ended process answers false at once, for ever).
    while (process.state() != QProcess::NotRunning) {
        if (KVEnvironment::EncerramentoPedido()) {
            process.kill();
            process.waitForFinished(-1);
            appendLog(QString::fromLocal8Bit(process.readAll()));
            throw EKVError(QStringLiteral("A operação foi interrompida porque o programa está sendo encerrado."));
        }
        if (!process.waitForFinished(50))
            KVUserInterface::Current().ProcessMessages();
    }
    appendLog(QString::fromLocal8Bit(process.readAll()));
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

TKVFBEFix::TReconnect::TReconnect(TKVConnection *connection, const QString &database)
{
    if (connection && connection->Connected() && sameFile(connection->Database, database)) {
        connection->Close();
        m_closed = connection;
    }
}

TKVFBEFix::TReconnect::~TReconnect()
{
    try {
        if (m_closed && !m_closed->Connected())
            m_closed->Open();
    } catch (const EKVError &) {
        // The caller sees the closed connection; the file itself is intact.
    }
}

// The database for a tool that remakes its file: this copy's maintenance lock, the
// connection closed, the engine's hold on the file; let go in the reverse order.
class TKVFBEFix::TExclusive {
public:
    TExclusive(TKVConnection *connection, const QString &database)
        : m_lock(database), m_reopen(locked(connection), database), m_hold(database)
    {
        m_hold.Require(QString());
    }

private:
    // The connection, once the lock is known to permit the work (raises otherwise).
    TKVConnection *locked(TKVConnection *connection) const
    {
        if (!m_lock.Permite())
            m_lock.Require();
        return connection;
    }

    const TKVDatabaseWorkLock m_lock;
    const TReconnect m_reopen;
    const TKVDatabaseFileHold m_hold;
};

QString TKVFBEFix::prepare(const QString &tool, const QString &toolFile, const QString &databaseName)
{
    if (!TKVFile::Exists(tool))
        throw EKVError(QStringLiteral("Não é possível efetuar essa operação pois você nao possui o arquivo ") +
                       toolFile);
    if (!m_work.IsValid())
        throw EKVError(QStringLiteral("Não foi possível criar a pasta temporária da manutenção.\r\n") +
                       KVFileError::Causa(m_work.Error(), QDir::tempPath()));
    QFile::remove(LogFileName());
    // A database reached through a symbolic link is the file the link leads to: that one
    // is remade, with the work files beside it, and the link stays.
    return TKVPath::ResolveLinks(databaseName.trimmed());
}

void TKVFBEFix::requireBeside(const TKVWorkFolder &beside, const QString &database)
{
    if (beside.IsValid())
        return;
    const QString folder = QFileInfo(database).absolutePath();
    throw EKVError(QStringLiteral("Não foi possível criar um arquivo temporário na pasta ") + QStringLiteral("\"") +
                   folder + QStringLiteral("\".\r\n") + KVFileError::Causa(beside.Error(), folder));
}

bool TKVFBEFix::putInPlace(const QString &made, const QString &database, const QString &failure)
{
    QString reason;
    if (!TKVDatabaseFile::OpensAsDatabase(made, &reason)) {
        appendLog(QStringLiteral("\r\n") + failure + reason + QStringLiteral("\r\n"));
        return false;
    }
    TKVDatabaseFile::ReplaceDatabaseFile(made, database);
    return true;
}

void TKVFBEFix::copyHeld(const QString &database, const QString &copy)
{
    QFile original(database);
    if (!original.copy(copy))
        throw EKVError(QStringLiteral("Não foi possível copiar o banco de dados ") + QStringLiteral("\"") + database +
                       QStringLiteral("\" para a pasta da manutenção.\r\n") + KVFileError::Texto(original));
}

bool TKVFBEFix::Backup(const QString &bancoOrigem, const QString &bancoDestino)
{
    const QString origem = QFileInfo(bancoOrigem.trimmed()).absoluteFilePath();
    const QString pasta = QFileInfo(origem).absolutePath();
    return run(GBakPath(),
               {QStringLiteral("-g"),
                QStringLiteral("-b"),
                QStringLiteral("-z"),
                QStringLiteral("-l"),
                QStringLiteral("-v"),
                fbeFixRelative(pasta, origem),
                fbeFixRelative(pasta, QFileInfo(bancoDestino.trimmed()).absoluteFilePath())},
               pasta) == 0;
}

bool TKVFBEFix::Compactar(const QString &databaseName)
{
    const QString database = prepare(GBakPath(), QStringLiteral("GBak.exe"), databaseName);
    // Nothing else attaches the database from here until the rebuilt file is in place:
    // what another program committed meanwhile would go with the file it replaces. The
    // tool works on a copy, since it could not open the file this process holds.
    const TExclusive exclusive(m_connection, database);

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyHHmmss"));
    const QString intermediate = m_work.FilePath(stamp + QStringLiteral(".bk"));
    struct Remove {
        QString file;
        ~Remove() { QFile::remove(file); }
    } removeIntermediate{intermediate};

    const TKVWorkFolder beside(TKVDatabaseFile::PrefixoCompactacao(database));
    requireBeside(beside, database);
    // Short names inside the folder: the folder's own name already carries the database's.
    const QString copy = beside.FilePath(QStringLiteral("original.") + QFileInfo(database).suffix());
    copyHeld(database, copy);
    const bool backedUp = Backup(copy, intermediate);
    QFile::remove(copy);
    if (!backedUp)
        return false;

    const QString rebuilt = beside.FilePath(QStringLiteral("compactado.") + QFileInfo(database).suffix());
    const QString pasta = QFileInfo(database).absolutePath();
    QStringList restore{QStringLiteral("-c"),
                        QStringLiteral("-z"),
                        QStringLiteral("-v"),
                        QStringLiteral("-rep"),
                        QStringLiteral("-p"),
                        QStringLiteral("4096"),
                        intermediate,
                        fbeFixRelative(pasta, rebuilt)};
    restore << kFixFss;
    if (run(GBakPath(), restore, pasta) != 0)
        return false;
    return putInPlace(rebuilt, database, QStringLiteral("O banco reconstruído não abre: "));
}

bool TKVFBEFix::ValidacaoTemErros(const QString &report)
{
    // "Number of data page errors	: 1"; the lines of warnings are left alone.
    static const QRegularExpression errorCount(QStringLiteral("Number of [^\\r\\n:]* errors\\s*:\\s*([0-9]+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (auto it = errorCount.globalMatch(report); it.hasNext();)
        if (it.next().captured(1).toLongLong() > 0)
            return true;
    return false;
}

bool TKVFBEFix::Validar(const QString &databaseName)
{
    const QString database = prepare(GFixPath(), QStringLiteral("GFix.exe"), databaseName);
    const TReconnect reopen(m_connection, database);
    const QString pasta = QFileInfo(database).absolutePath();
    // -no_update: a damaged file is reported, never changed.
    if (run(GFixPath(),
            {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-n"), fbeFixRelative(pasta, database)},
            pasta) != 0)
        return false;
    return !ValidacaoTemErros(GetLog());
}

bool TKVFBEFix::Reparar(const QString &databaseName)
{
    const QString database = prepare(GFixPath(), QStringLiteral("GFix.exe"), databaseName);
    // Held until the mended copy is in place (see Compactar).
    const TExclusive exclusive(m_connection, database);

    // gfix mends in place, so it works on a copy beside the database.
    const TKVWorkFolder beside(TKVDatabaseFile::PrefixoReparacao(database));
    requireBeside(beside, database);
    const QString copy = beside.FilePath(QStringLiteral("reparado.") + QFileInfo(database).suffix());
    copyHeld(database, copy);
    const QString pasta = QFileInfo(database).absolutePath();
    if (run(GFixPath(), {QStringLiteral("-m"), QStringLiteral("-i"), fbeFixRelative(pasta, copy)}, pasta) != 0)
        return false;
    return putInPlace(copy, database, QStringLiteral("O banco reparado não abre: "));
}

QString TKVFBEFix::Motivo() const
{
    QString log;
    try {
        log = GetLog().toLower();
    } catch (const EKVError &) {
        return QString();
    }
    if (log.contains(QLatin1String("no space left on device")) || log.contains(QLatin1String("file too large")) ||
        log.contains(QLatin1String("disk quota exceeded")))
        return QStringLiteral("Não há espaço livre no disco do banco de dados para a operação.");
    if (log.contains(QLatin1String("permission denied")))
        return QStringLiteral("Sem permissão de acesso ao arquivo do banco de dados ou à sua pasta.");
    if (log.contains(QLatin1String("read-only file system")) || log.contains(QLatin1String("read-only database")) ||
        log.contains(QLatin1String("read-write access")))
        return QStringLiteral("O banco de dados ou a sua pasta estão somente para leitura.");
    if (log.contains(QLatin1String("\"lock\" operation")) || log.contains(QLatin1String("already opened")) ||
        log.contains(QLatin1String("object in use")))
        return QStringLiteral("O banco de dados está em uso por outro programa.");
    if (log.contains(QLatin1String("is not a valid database")) || log.contains(QLatin1String("wrong ods")))
        return QStringLiteral("O arquivo não é um banco de dados válido.");
    if (log.contains(QLatin1String("o banco reconstruído não abre")) ||
        log.contains(QLatin1String("o banco reparado não abre")))
        return QStringLiteral("O banco de dados refeito pela ferramenta não abre; o banco de dados atual foi mantido.");
    return QStringLiteral("A ferramenta do banco de dados terminou com erro; o banco de dados atual foi mantido. "
                          "Veja as mensagens de acompanhamento.");
}

QString TKVFBEFix::GetLog() const
{
    QFile log(LogFileName());
    if (!log.exists())
        return QString();
    if (!log.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Ocorreu um erro ao tentar ler o arquivo de log.\r\n\r\n") +
                       KVFileError::Texto(log));
    return QString::fromUtf8(log.readAll());
}
