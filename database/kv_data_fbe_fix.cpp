#include "database/kv_data_fbe_fix.h"

#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_database_file.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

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

bool sameFile(const QString &a, const QString &b)
{
    return KVString::Equals(QFileInfo(a.trimmed()).absoluteFilePath(), QFileInfo(b.trimmed()).absoluteFilePath());
}

// Character-set switches of the engine's tool; it accepts them on the restore only.
const QStringList kFixFss{QStringLiteral("-FIX_FSS_METADATA"), QStringLiteral("ISO8859_1"),
                          QStringLiteral("-FIX_FSS_DATA"), QStringLiteral("ISO8859_1")};

} // namespace

TKVFBEFix::TKVFBEFix() = default;

TKVFBEFix::~TKVFBEFix() = default;

QString TKVFBEFix::GBakPath() { return gbakPath(); }
void TKVFBEFix::SetGBakPath(const QString &path) { gbakPath() = path; }
QString TKVFBEFix::GFixPath() { return gfixPath(); }
void TKVFBEFix::SetGFixPath(const QString &path) { gfixPath() = path; }

QString TKVFBEFix::LogFileName() const { return m_work.filePath(QStringLiteral("log.txt")); }

void TKVFBEFix::appendLog(const QString &text)
{
    QFile log(LogFileName());
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(text.toUtf8());
}

int TKVFBEFix::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The embedded engine needs no credentials as the owner of the file; where a
    // server does, it reads them from here rather than from the command line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), TZQAppDBInfo::AdminUser());
    env.insert(QStringLiteral("ISC_PASSWORD"), TZQAppDBInfo::AdminPassword());
    process.setProcessEnvironment(env);
    process.start();
    if (!process.waitForStarted(-1))
        throw EKVError(QStringLiteral("Não foi possível executar ") + QStringLiteral("\"") + program +
                       QStringLiteral("\".\r\n") + process.errorString());
    while (!process.waitForFinished(50))
        KVUserInterface::Current().ProcessMessages();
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

QString TKVFBEFix::prepare(const QString &tool, const QString &toolFile, const QString &databaseName)
{
    if (!TKVFile::Exists(tool))
        throw EKVError(QStringLiteral("Não é possível efetuar essa operação pois você nao possui o arquivo ") + toolFile);
    if (!m_work.isValid())
        throw EKVError(QStringLiteral("Não foi possível criar a pasta temporária da manutenção."));
    QFile::remove(LogFileName());
    return QFileInfo(databaseName.trimmed()).absoluteFilePath();
}

QTemporaryDir TKVFBEFix::besideFolder(const QString &database, const QString &prefix)
{
    const QString folder = QFileInfo(database).absolutePath();
    QTemporaryDir beside(prefix + QStringLiteral("XXXXXX"));
    if (!beside.isValid())
        throw EKVError(QStringLiteral("Não foi possível criar um arquivo temporário na pasta ") + QStringLiteral("\"") +
                       folder + QStringLiteral("\"."));
    return beside;
}

bool TKVFBEFix::putInPlace(const QString &made, const QString &database, const QString &failure)
{
    QString reason;
    if (!TKVDatabaseFile::OpensAsDatabase(made, &reason)) {
        appendLog(QStringLiteral("\r\n") + failure + reason + QStringLiteral("\r\n"));
        return false;
    }
    TKVDatabaseFile::ReplaceDatabaseFile(made, database, false);
    return true;
}

bool TKVFBEFix::Backup(const QString &bancoOrigem, const QString &bancoDestino)
{
    return run(GBakPath(), {QStringLiteral("-g"), QStringLiteral("-b"), QStringLiteral("-z"), QStringLiteral("-l"),
                            QStringLiteral("-v"), bancoOrigem.trimmed(), bancoDestino.trimmed()}) == 0;
}

bool TKVFBEFix::Compactar(const QString &databaseName)
{
    const QString database = prepare(GBakPath(), QStringLiteral("GBak.exe"), databaseName);
    const TKVDatabaseWorkLock lock(database);
    lock.Require();
    const TReconnect reopen(m_connection, database);

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyHHmmss"));
    const QString intermediate = m_work.filePath(stamp + QStringLiteral(".bk"));
    struct Remove {
        QString file;
        ~Remove() { QFile::remove(file); }
    } removeIntermediate{intermediate};

    if (!Backup(database, intermediate))
        return false;

    const QTemporaryDir beside = besideFolder(database, TKVDatabaseFile::PrefixoCompactacao(database));
    const QString rebuilt = beside.filePath(QFileInfo(database).fileName());
    QStringList restore{QStringLiteral("-c"), QStringLiteral("-z"), QStringLiteral("-v"), QStringLiteral("-rep"),
                        QStringLiteral("-p"), QStringLiteral("4096"), intermediate, rebuilt};
    restore << kFixFss;
    if (run(GBakPath(), restore) != 0)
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
    // -no_update: a damaged file is reported, never changed.
    if (run(GFixPath(), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-n"), database}) != 0)
        return false;
    return !ValidacaoTemErros(GetLog());
}

bool TKVFBEFix::Reparar(const QString &databaseName)
{
    const QString database = prepare(GFixPath(), QStringLiteral("GFix.exe"), databaseName);
    const TKVDatabaseWorkLock lock(database);
    lock.Require();
    const TReconnect reopen(m_connection, database);

    // gfix mends in place, so it works on a copy beside the database.
    const QTemporaryDir beside = besideFolder(database, TKVDatabaseFile::PrefixoReparacao(database));
    const QString copy = beside.filePath(QFileInfo(database).fileName());
    if (!QFile::copy(database, copy))
        throw EKVError(QStringLiteral("Não foi possível copiar o banco de dados ") + QStringLiteral("\"") + database +
                       QStringLiteral("\"."));
    if (run(GFixPath(), {QStringLiteral("-m"), QStringLiteral("-i"), copy}) != 0)
        return false;
    return putInPlace(copy, database, QStringLiteral("O banco reparado não abre: "));
}

QString TKVFBEFix::GetLog() const
{
    QFile log(LogFileName());
    if (!log.exists())
        return QString();
    if (!log.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Ocorreu um erro ao tentar ler o arquivo de log\r\n\r\n") + log.errorString());
    return QString::fromUtf8(log.readAll());
}
