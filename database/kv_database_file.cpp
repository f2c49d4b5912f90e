#include "database/kv_database_file.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QFileInfo>
#include <QUuid>

#include <cstdio>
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

QString dbFileTag(const QString &database, const char *tag)
{
    return QFileInfo(database).absoluteFilePath() + QLatin1String(tag);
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

bool TKVDatabaseFile::IsProductDatabase(const QString &fileName, QString *reason) { return checkFile(fileName, reason, true); }

bool TKVDatabaseFile::OpensAsDatabase(const QString &fileName, QString *reason) { return checkFile(fileName, reason, false); }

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
    } catch (const EKVError &e) {
        if (reason)
            *reason = e.message();
        return false;
    }
}

void TKVDatabaseFile::ReplaceDatabaseFile(const QString &newFile, const QString &target, bool requireProduct)
{
    const QString failText = QStringLiteral("Não foi possível substituir o banco de dados ") + dbFileQuoted(target) +
                             QStringLiteral(".");
    QString previous;
    if (TKVFile::Exists(target)) {
        if (!dbFileCopyMode(target, newFile))
            throw EKVError(failText + QStringLiteral("\r\nNão foi possível dar ao novo arquivo as permissões do atual."));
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
