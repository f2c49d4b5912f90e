#include "shell/database/kv_backup.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/data/zq_app_info.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace {

QString quoted(const QString &name) { return QStringLiteral("\"") + name + QStringLiteral("\""); }

[[noreturn]] void notFound(const QString &fileName)
{
    throw EKVError(QStringLiteral("O arquivo ") + quoted(fileName) + QStringLiteral(" não foi encontrado!"));
}

// A free name beside target (created empty at once, so nobody else takes it).
QString sideName(const QString &target, const QString &tag)
{
    const QFileInfo fi(target);
    return TKVPath::GetTempFileName(fi.absolutePath(), fi.fileName() + tag, QStringLiteral(".tmp"));
}

bool renameOver(const QString &from, const QString &to)
{
    // rename(2) replaces the destination in one step.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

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

bool TKVBackup::IsProductDatabase(const QString &fileName, QString *reason) { return checkFile(fileName, reason, true); }

bool TKVBackup::OpensAsDatabase(const QString &fileName, QString *reason) { return checkFile(fileName, reason, false); }

bool TKVBackup::checkFile(const QString &fileName, QString *reason, bool requireProduct)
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
            auto qry = KVData::CreateQuery(QStringLiteral("SELECT APPKEY FROM DBINFO"), true, conn);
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

    const QString expanded = sideName(target, QStringLiteral(".restaurando."));
    if (expanded.isEmpty())
        throw EKVError(QStringLiteral("Não foi possível descompactar o arquivo ") + quoted(source) +
                       QStringLiteral(".\r\nNão foi possível criar um arquivo temporário na pasta ") +
                       quoted(QFileInfo(target).absolutePath()) + QStringLiteral("."));
    struct Cleanup {
        QString file;
        ~Cleanup()
        {
            if (!file.isEmpty())
                QFile::remove(file);
        }
    } cleanExpanded{expanded};

    RunInWorker([&] { TKVFile::FileUnZip(source, expanded); });

    QString reason;
    if (!IsProductDatabase(expanded, &reason))
        throw EKVError(QStringLiteral("Não foi possível descompactar o arquivo ") + quoted(source) +
                       QStringLiteral(".\r\nO conteúdo não é um banco de dados do ") + TZQAppInfo().AppName() +
                       QStringLiteral(": ") + reason);

    ReplaceDatabaseFile(expanded, target, true);
    cleanExpanded.file.clear();
    return true;
}

void TKVBackup::ReplaceDatabaseFile(const QString &newFile, const QString &target, bool requireProduct)
{
    const QString failText = QStringLiteral("Não foi possível substituir o banco de dados ") + quoted(target) +
                             QStringLiteral(".");
    QString previous;
    if (TKVFile::Exists(target)) {
        previous = sideName(target, QStringLiteral(".anterior."));
        if (previous.isEmpty() || !renameOver(target, previous))
            throw EKVError(failText);
    }
    auto putBack = [&] {
        if (!previous.isEmpty())
            renameOver(previous, target);
    };
    if (!renameOver(newFile, target)) {
        putBack();
        throw EKVError(failText);
    }
    QString reason;
    if (!checkFile(target, &reason, requireProduct)) {
        // The new file goes back to its own name so the caller can remove it.
        renameOver(target, newFile);
        putBack();
        throw EKVError(failText + QStringLiteral("\r\n") + reason);
    }
    if (!previous.isEmpty())
        QFile::remove(previous);
}
