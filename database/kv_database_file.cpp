#include "database/kv_database_file.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <sys/stat.h>

namespace {

QString dbFileQuoted(const QString &name) { return QStringLiteral("\"") + name + QStringLiteral("\""); }

// A free name beside target (created empty at once, so nobody else takes it), beginning
// with prefix.
QString dbFileSideName(const QString &prefix)
{
    const QFileInfo fi(prefix);
    return TKVPath::GetTempFileName(fi.absolutePath(), fi.fileName(), QStringLiteral(".tmp"));
}

// Room a work file's name needs after its tag: the three letters and the unique part of
// a temporary name and its extension (TKVPath::GetTempFileName), or a folder's six.
constexpr int kDbFileTagReserve = 3 + 6 + 4;

QString dbFileTag(const QString &database, const char *tag)
{
    return TKVPath::SideFileName(QFileInfo(database).absoluteFilePath(), QLatin1String(tag), kDbFileTagReserve);
}

// The new file takes the replaced one's permission bits (a restored or rebuilt
// file is made with the process's own mode, which may shut others out).
bool dbFileCopyMode(const QString &from, const QString &to)
{
    struct stat st {};
    if (::stat(QFile::encodeName(from).constData(), &st) != 0)
        return false;
    return ::chmod(QFile::encodeName(to).constData(), st.st_mode & 07777) == 0;
}

} // namespace

bool TKVDatabaseFile::RenameOver(const QString &from, const QString &to)
{
    // rename(2) replaces the destination in one step.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString TKVDatabaseFile::PrefixoRestauracao(const QString &database) { return dbFileTag(database, ".restaurando."); }
QString TKVDatabaseFile::PrefixoAnterior(const QString &database) { return dbFileTag(database, ".anterior."); }
QString TKVDatabaseFile::PrefixoCompactacao(const QString &database) { return dbFileTag(database, ".compactando-"); }
QString TKVDatabaseFile::PrefixoReparacao(const QString &database) { return dbFileTag(database, ".reparando-"); }

bool TKVDatabaseFile::IsProductDatabase(const QString &fileName, QString *reason)
{
    return checkFile(fileName, reason, true);
}

bool TKVDatabaseFile::OpensAsDatabase(const QString &fileName, QString *reason)
{
    return checkFile(fileName, reason, false);
}

bool TKVDatabaseFile::checkFile(const QString &fileName, QString *reason, bool requireProduct)
{
    const QString id = QStringLiteral("verifica_") + QUuid::createUuid().toString(QUuid::Id128);
    TKVDBConnection *registry = TKVDBConnection::GetInstance();
    struct Remove {
        TKVDBConnection *registry;
        QString id;
        ~Remove() { registry->DeleteConnection(id); }
    } remove{registry, id};
    try {
        TZQAppDBInfo::AddConnection(registry, fileName, id);
        TKVConnection *conn = registry->GetConnection(id);
        conn->Open();
        if (!requireProduct)
            return true;
        QString key;
        if (KVData::ExistTable(conn, QStringLiteral("DBINFO"))) {
            auto qry = KVData::CreateQuery(QStringLiteral("SELECT APPKEY FROM DBINFO"), true,
                                           QStringLiteral("ler a chave do programa no banco de dados"), conn);
            if (!qry->Eof())
                key = qry->FieldByName(QStringLiteral("APPKEY")).toString().trimmed();
        }
        const bool ok = key.isEmpty() ? KVData::ExistTable(conn, QStringLiteral("CORRESPONSABILIDADE"))
                                      : KVString::Equals(key, TZQAppInfo().AppKeySTR());
        if (!ok && reason)
            *reason = QStringLiteral("O banco de dados não pertence ao aplicativo.");
        return ok;
    } catch (const EKVConnectionError &e) {
        // Said of the file the caller names: the engine's cause and text, not the
        // connection's sentence about the path it was given.
        if (reason) {
            const QString cause = KVData::EngineFaultText(e.Fault());
            *reason = (cause.isEmpty() ? QStringLiteral("O arquivo não abre como banco de dados.") : cause) +
                      QStringLiteral("\r\nDetalhe: ") + e.EngineText();
        }
        return false;
    } catch (const EKVError &e) {
        if (reason)
            *reason = e.message();
        return false;
    }
}

QStringList TKVDatabaseFile::OtherAttachments(const QString &database)
{
    if (!QFileInfo(database).isFile())
        return {};
    TKVDBConnection *registry = TKVDBConnection::GetInstance();
    // The engine locks a file it has open (for itself alone, or shared in its other
    // modes): when the file takes this lock, nothing has it open, and it is not attached
    // here (an attachment changes the file).
    if (registry->ConnectedTo(database).isEmpty()) {
        const int fd = ::open(QFile::encodeName(database).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            ::close(fd);
            if (livre)
                return {};
        }
    }
    const QString id = QStringLiteral("conexoes_") + QUuid::createUuid().toString(QUuid::Id128);
    struct Remove {
        TKVDBConnection *registry;
        QString id;
        ~Remove() { registry->DeleteConnection(id); }
    } remove{registry, id};
    TKVConnection *conn = nullptr;
    try {
        TZQAppDBInfo::AddConnection(registry, database, id);
        conn = registry->GetConnection(id);
        conn->Open();
    } catch (const EKVConnectionError &e) {
        // Held by another process of the engine: nothing of it can be listed.
        if (e.Fault() == KVData::TKVEngineFault::InUse)
            return {QStringLiteral("outro programa que usa o banco de dados (o banco de dados está em uso)")};
        // A file the engine does not open (damaged, empty: what a restore is for) has
        // nobody attached to it.
        return {};
    }
    // The engine's own attachments (its garbage collector, its cache writer) do not count.
    // An embedded attachment has no remote process: the process that hosts it is its own.
    QStringList others;
    const qint64 self = QCoreApplication::applicationPid();
    try {
        auto qry = KVData::CreateQuery(QStringLiteral("SELECT MON$SERVER_PID, MON$REMOTE_PID, MON$REMOTE_PROCESS, "
                                                      "MON$REMOTE_ADDRESS FROM MON$ATTACHMENTS "
                                                      "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                      "AND COALESCE(MON$SYSTEM_FLAG, 0) = 0"),
                                       true, QStringLiteral("ler as conexões abertas no banco de dados"), conn);
        for (; !qry->Eof(); qry->Next()) {
            const qint64 remote = qry->FieldByName(QStringLiteral("MON$REMOTE_PID")).toLongLong();
            const qint64 pid = remote > 0 ? remote : qry->FieldByName(QStringLiteral("MON$SERVER_PID")).toLongLong();
            QString process = qry->FieldByName(QStringLiteral("MON$REMOTE_PROCESS")).toString().trimmed();
            const QString address = qry->FieldByName(QStringLiteral("MON$REMOTE_ADDRESS")).toString().trimmed();
            if (process.isEmpty() && pid > 0 && pid != self)
                process = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
            QString who;
            if (pid == self && address.isEmpty())
                who = QStringLiteral("esta cópia do programa");
            else if (!process.isEmpty())
                who = QStringLiteral("o programa ") + dbFileQuoted(QDir::toNativeSeparators(process));
            else
                who = QStringLiteral("outro programa");
            if (pid > 0 && who != QStringLiteral("esta cópia do programa"))
                who += QStringLiteral(" (processo ") + QString::number(pid) + QStringLiteral(")");
            if (!address.isEmpty())
                who += QStringLiteral(" no computador ") + address;
            others << who;
        }
    } catch (const EKVError &e) {
        // The monitoring tables keep a database's name in 255 characters: for a longer
        // name they answer nothing. With the engine keeping each file for one process (its
        // default), only this process can have it open, and this process knows its own
        // connections; otherwise nothing can be told, and that is said.
        if (TKVDataEngine::SharesFilesWithOtherProcesses())
            throw EKVError(
                QStringLiteral("Não foi possível verificar se outro programa está com o banco de dados aberto.\r\n") +
                e.message());
        for (int i = registry->ConnectedTo(database, id).size(); i > 0; --i)
            others << QStringLiteral("esta cópia do programa");
    }
    return others;
}

QString TKVDatabaseFile::OtherAttachmentsText(const QString &database, const QStringList &others)
{
    return QStringLiteral("O banco de dados ") + dbFileQuoted(QDir::toNativeSeparators(database)) +
           QStringLiteral(" está aberto em: ") + others.join(QStringLiteral("; ")) +
           QStringLiteral(".\r\nFeche o banco de dados nesse programa e tente novamente.");
}

void TKVDatabaseFile::ReplaceDatabaseFile(const QString &newFile, const QString &target, bool requireProduct)
{
    const QString failText = QStringLiteral("Não foi possível substituir o banco de dados ") + dbFileQuoted(target) +
                             QStringLiteral(".");
    QString previous;
    if (TKVFile::Exists(target)) {
        if (!dbFileCopyMode(target, newFile))
            throw EKVError(failText +
                           QStringLiteral("\r\nNão foi possível dar ao novo arquivo as permissões do atual."));
        previous = dbFileSideName(PrefixoAnterior(target));
        if (previous.isEmpty() || !RenameOver(target, previous))
            throw EKVError(failText);
    }
    auto putBack = [&] {
        if (!previous.isEmpty())
            RenameOver(previous, target);
    };
    if (!RenameOver(newFile, target)) {
        putBack();
        throw EKVError(failText);
    }
    QString reason;
    if (!checkFile(target, &reason, requireProduct)) {
        // The new file goes back to its own name so the caller can remove it.
        RenameOver(target, newFile);
        putBack();
        throw EKVError(failText + QStringLiteral("\r\n") + reason);
    }
    if (!previous.isEmpty())
        QFile::remove(previous);
}
