#include "shell/database/kv_data_fbe_fix.h"

#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "shell/database/kv_backup.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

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

bool TKVFBEFix::disconnectIfSameFile(const QString &databaseName)
{
    if (m_connection && m_connection->Connected() && sameFile(m_connection->Database, databaseName)) {
        m_connection->Close();
        return true;
    }
    return false;
}

void TKVFBEFix::reconnect(bool wasClosed)
{
    if (wasClosed && m_connection && !m_connection->Connected())
        m_connection->Open();
}

bool TKVFBEFix::Backup(const QString &bancoOrigem, const QString &bancoDestino)
{
    return run(GBakPath(), {QStringLiteral("-g"), QStringLiteral("-b"), QStringLiteral("-z"), QStringLiteral("-l"),
                            QStringLiteral("-v"), bancoOrigem.trimmed(), bancoDestino.trimmed()}) == 0;
}

bool TKVFBEFix::Compactar(const QString &databaseName)
{
    if (!TKVFile::Exists(GBakPath()))
        throw EKVError(QStringLiteral("Não é possível efetuar essa operação pois você nao possui o arquivo GBak.exe"));
    if (!m_work.isValid())
        throw EKVError(QStringLiteral("Não foi possível criar a pasta temporária da manutenção."));
    QFile::remove(LogFileName());
    const QString database = QFileInfo(databaseName.trimmed()).absoluteFilePath();
    const bool closed = disconnectIfSameFile(database);
    struct Reopen {
        TKVFBEFix *self;
        bool closed;
        ~Reopen()
        {
            try {
                self->reconnect(closed);
            } catch (const EKVError &) {
                // The caller sees the closed connection; the file itself is intact.
            }
        }
    } reopen{this, closed};

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyHHmmss"));
    const QString intermediate = m_work.filePath(stamp + QStringLiteral(".bk"));
    struct Remove {
        QString file;
        ~Remove() { QFile::remove(file); }
    } removeIntermediate{intermediate};

    if (!Backup(database, intermediate))
        return false;

    // The new file is made beside the database so that putting it in place is a rename.
    QTemporaryDir beside(QFileInfo(database).absolutePath() + QStringLiteral("/.compactando-XXXXXX"));
    if (!beside.isValid())
        throw EKVError(QStringLiteral("Não foi possível criar um arquivo temporário na pasta ") +
                       QStringLiteral("\"") + QFileInfo(database).absolutePath() + QStringLiteral("\"."));
    const QString rebuilt = beside.filePath(QFileInfo(database).fileName());
    QStringList restore{QStringLiteral("-c"), QStringLiteral("-z"), QStringLiteral("-v"), QStringLiteral("-rep"),
                        QStringLiteral("-p"), QStringLiteral("4096"), intermediate, rebuilt};
    restore << kFixFss;
    if (run(GBakPath(), restore) != 0)
        return false;
    QString reason;
    if (!TKVBackup::OpensAsDatabase(rebuilt, &reason)) {
        appendLog(QStringLiteral("\r\nO banco reconstruído não abre: ") + reason + QStringLiteral("\r\n"));
        return false;
    }
    TKVBackup::ReplaceDatabaseFile(rebuilt, database, false);
    return true;
}

bool TKVFBEFix::Reparar(const QString &databaseName)
{
    if (!TKVFile::Exists(GFixPath()))
        throw EKVError(QStringLiteral("Não é possível efetuar essa operação pois você nao possui o arquivo GFix.exe"));
    if (!m_work.isValid())
        throw EKVError(QStringLiteral("Não foi possível criar a pasta temporária da manutenção."));
    QFile::remove(LogFileName());
    const QString database = QFileInfo(databaseName.trimmed()).absoluteFilePath();
    const bool closed = disconnectIfSameFile(database);
    struct Reopen {
        TKVFBEFix *self;
        bool closed;
        ~Reopen()
        {
            try {
                self->reconnect(closed);
            } catch (const EKVError &) {
            }
        }
    } reopen{this, closed};

    // gfix mends in place, so it works on a copy beside the database.
    QTemporaryDir beside(QFileInfo(database).absolutePath() + QStringLiteral("/.reparando-XXXXXX"));
    if (!beside.isValid())
        throw EKVError(QStringLiteral("Não foi possível criar um arquivo temporário na pasta ") +
                       QStringLiteral("\"") + QFileInfo(database).absolutePath() + QStringLiteral("\"."));
    const QString copy = beside.filePath(QFileInfo(database).fileName());
    if (!QFile::copy(database, copy))
        throw EKVError(QStringLiteral("Não foi possível copiar o banco de dados ") + QStringLiteral("\"") + database +
                       QStringLiteral("\"."));
    if (run(GFixPath(), {QStringLiteral("-m"), QStringLiteral("-i"), copy}) != 0)
        return false;
    QString reason;
    if (!TKVBackup::OpensAsDatabase(copy, &reason)) {
        appendLog(QStringLiteral("\r\nO banco reparado não abre: ") + reason + QStringLiteral("\r\n"));
        return false;
    }
    TKVBackup::ReplaceDatabaseFile(copy, database, false);
    return true;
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
