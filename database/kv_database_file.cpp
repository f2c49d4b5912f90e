#include "database/kv_database_file.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/kv_database_lock.h"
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
#include <sys/stat.h>
#include <unistd.h>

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

// The new file takes the replaced one's permission bits and group (a restored or rebuilt
// file is made with the process's own mode and group, which may shut others out).
bool dbFileCopyMode(const QString &from, const QString &to)
{
    struct stat st {};
    if (::stat(QFile::encodeName(from).constData(), &st) != 0)
        return false;
    const QByteArray name = QFile::encodeName(to);
    if (::chown(name.constData(), static_cast<uid_t>(-1), st.st_gid) != 0) {
        // Not a member of that group: the file keeps this user's group.
    }
    return ::chmod(name.constData(), st.st_mode & 07777) == 0;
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
    return Verificar(fileName, reason) == TConteudo::DoProduto;
}

bool TKVDatabaseFile::OpensAsDatabase(const QString &fileName, QString *reason)
{
    const TConteudo conteudo = Verificar(fileName, reason);
    return conteudo == TConteudo::DoProduto || conteudo == TConteudo::DeOutroPrograma;
}

TKVDatabaseFile::TConteudo TKVDatabaseFile::Verificar(const QString &fileName, QString *reason)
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
        return ok ? TConteudo::DoProduto : TConteudo::DeOutroPrograma;
    } catch (const EKVConnectionError &e) {
        // Said of the file the caller names: the engine's cause and text, not the
        // connection's sentence about the path it was given.
        if (reason) {
            const QString cause = KVData::EngineFaultText(e.Fault());
            *reason = (cause.isEmpty() ? QStringLiteral("O arquivo não abre como banco de dados.") : cause) +
                      QStringLiteral("\r\nDetalhe: ") + e.EngineText();
        }
        return e.Fault() == KVData::TKVEngineFault::NotADatabase ? TConteudo::NaoEBanco : TConteudo::NaoAbriu;
    } catch (const EKVError &e) {
        if (reason)
            *reason = e.message();
        return TConteudo::NaoAbriu;
    }
}

bool TKVDatabaseFile::ExchangeNames(const QString &a, const QString &b)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE) == 0;
}

void TKVDatabaseFile::ReplaceDatabaseFile(const QString &newFile, const QString &target)
{
    const QString failText = QStringLiteral("Não foi possível substituir o banco de dados ") + dbFileQuoted(target) +
                             QStringLiteral(".");
    // Checked by the caller and held from here on: nothing attaches it before it is in place.
    const TKVDatabaseFileHold novo(newFile);
    novo.Require(failText);
    if (!TKVFile::Exists(target)) {
        if (!RenameOver(newFile, target))
            throw EKVError(failText);
        return;
    }
    if (!dbFileCopyMode(target, newFile))
        throw EKVError(failText + QStringLiteral("\r\nNão foi possível dar ao novo arquivo as permissões do atual."));
    // In one step: the database's name never names no file, nor the previous one.
    if (ExchangeNames(newFile, target)) {
        QFile::remove(newFile);
        return;
    }
    const QString previous = dbFileSideName(PrefixoAnterior(target));
    if (previous.isEmpty() || !RenameOver(target, previous))
        throw EKVError(failText);
    if (!RenameOver(newFile, target)) {
        RenameOver(previous, target);
        throw EKVError(failText);
    }
    QFile::remove(previous);
}
