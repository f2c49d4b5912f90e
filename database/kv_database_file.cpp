#include "database/kv_database_file.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/kv_database_lock.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_file_error.h"
#include "framework/files/kv_io.h"
#include "framework/files/kv_work_files.h"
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

QString TKVDatabaseFile::PrefixoRestauracao(const QString &database)
{
    return dbFileTag(database, KVArquivosDeTrabalho::TagRestauracao);
}
QString TKVDatabaseFile::PrefixoAnterior(const QString &database) { return dbFileTag(database, ".anterior."); }
QString TKVDatabaseFile::PrefixoCompactacao(const QString &database)
{
    return dbFileTag(database, KVArquivosDeTrabalho::TagCompactacao);
}
QString TKVDatabaseFile::PrefixoReparacao(const QString &database)
{
    return dbFileTag(database, KVArquivosDeTrabalho::TagReparacao);
}
QString TKVDatabaseFile::PrefixoNovo(const QString &database)
{
    return dbFileTag(database, KVArquivosDeTrabalho::TagNovo);
}

void TKVDatabaseFile::CopiarConteudo(const QString &from, const QString &to, const QString &failure)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw EKVError(failure + QStringLiteral("\r\nNão foi possível ler o banco de dados ") + dbFileQuoted(from) +
                       QStringLiteral(".\r\n") + KVFileError::Texto(source));
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EKVError(failure + QStringLiteral("\r\nNão foi possível gravar o arquivo ") + dbFileQuoted(to) +
                       QStringLiteral(".\r\n") + KVFileError::Texto(target));
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(block.data(), block.size());
        if (got < 0)
            throw EKVError(failure + QStringLiteral("\r\nNão foi possível ler o banco de dados ") + dbFileQuoted(from) +
                           QStringLiteral(".\r\n") + KVFileError::Texto(source));
        if (got == 0)
            break;
        if (target.write(block.constData(), got) != got)
            throw EKVError(failure + QStringLiteral("\r\nNão foi possível gravar o arquivo ") + dbFileQuoted(to) +
                           QStringLiteral(".\r\n") + KVFileError::Texto(target));
    }
    if (!target.flush() || ::fsync(target.handle()) != 0)
        throw EKVError(failure + QStringLiteral("\r\nNão foi possível gravar o arquivo ") + dbFileQuoted(to) +
                       QStringLiteral(".\r\n") + KVFileError::Causa(errno, to));
}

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
            auto qry = KVData::CreateQuery(QStringLiteral("SELECT APPKEY FROM DBINFO"),
                                           true,
                                           QStringLiteral("ler a chave do programa no banco de dados"),
                                           conn);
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
    return ::renameat2(AT_FDCWD,
                       QFile::encodeName(a).constData(),
                       AT_FDCWD,
                       QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE) == 0;
}

void TKVDatabaseFile::ReplaceDatabaseFile(const QString &newFile, const QString &database)
{
    const QString failText = QStringLiteral("Não foi possível substituir o banco de dados ") + dbFileQuoted(database) +
                             QStringLiteral(".");
    // A database reached through a symbolic link is the file the link leads to; the link
    // stays, and whoever opens that file (through the link or not) finds the new one.
    const QString target = TKVPath::ResolveLinks(database);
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

// ---------------------------------------------------------------- TKVNewDatabaseFile

TKVNewDatabaseFile::TKVNewDatabaseFile(const QString &target, const QString &failure)
    : m_target(TKVPath::ResolveLinks(target)), m_failure(failure)
{
    // A name that is a symbolic link stays one: the file it leads to is made or replaced,
    // with the work file beside it.
    if (QFileInfo::exists(m_target)) {
        m_lock = std::make_unique<TKVDatabaseWorkLock>(m_target);
        if (!m_lock->Permite())
            throw EKVError(m_failure + QStringLiteral("\r\n") + m_lock->Reason());
        m_hold = std::make_unique<TKVDatabaseFileHold>(m_target);
        m_hold->Require(m_failure);
    }
    // Recorded before it is made: a run killed at any point leaves nothing the next start
    // does not remove.
    int err = 0;
    m_work = KVArquivosDeTrabalho::CriarArquivo(TKVDatabaseFile::PrefixoNovo(m_target), &err);
    if (!m_work.isEmpty())
        return;
    const QString folder = QFileInfo(m_target).absolutePath();
    throw EKVError(m_failure + QStringLiteral("\r\nNão foi possível criar um arquivo na pasta ") +
                   dbFileQuoted(folder) + QStringLiteral(".\r\n") + KVFileError::Causa(err, folder));
}

TKVNewDatabaseFile::~TKVNewDatabaseFile()
{
    if (m_work.isEmpty())
        return;
    if (!m_done)
        QFile::remove(m_work);
    KVArquivosDeTrabalho::Esquecer(m_work);
}

void TKVNewDatabaseFile::PutInPlace()
{
    if (m_hold) {
        try {
            TKVDatabaseFile::ReplaceDatabaseFile(m_work, m_target);
        } catch (const EKVError &e) {
            throw EKVError(m_failure + QStringLiteral("\r\n") + e.message());
        }
        m_done = true;
        return;
    }
    // No file to replace: the name is taken only while nobody has made one meanwhile.
    const TKVDatabaseFileHold novo(m_work);
    novo.Require(m_failure);
    const QByteArray from = QFile::encodeName(m_work);
    const QByteArray to = QFile::encodeName(m_target);
    int err = 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        err = errno;
        // A file system without that rename: a second name, made only when free.
        if ((err == EINVAL || err == ENOSYS) && ::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            err = 0;
        } else if (err == EINVAL || err == ENOSYS) {
            err = errno;
        }
    }
    if (err == EEXIST)
        throw EKVError(m_failure + QStringLiteral("\r\nO arquivo ") + dbFileQuoted(m_target) +
                       QStringLiteral(" foi criado por outro programa enquanto o banco de dados era gravado, e "
                                      "foi mantido. Escolha outro nome e tente novamente."));
    if (err != 0)
        throw EKVError(m_failure + QStringLiteral("\r\n") + KVFileError::Causa(err, m_target));
    m_done = true;
}
