#include "framework/data/zq_app_db_info.h"

#include "diops_engine_icu.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_structs.h"
#include "framework/system/kv_exception.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QUuid>

#include <cstring>
#include <dlfcn.h>
#include <firebird/Interface.h>
#include <string>

// The embedded engine looks for ICU by bare library names, some five hundred of them,
// older versions first, before it comes to the installed one; every miss searched the
// loader's path and mapped and unmapped its cache, and each unmapping stops every
// processor the process runs on (the first attach of a process cost ten times a later
// one). Bare ICU names are looked up in the folder of the ICU found when the program was
// configured: the installed version loads at the first name that names it, and each
// other name fails at once, without a search. Every other name goes to the loader as asked.
extern "C" void *dlopen(const char *file, int mode) noexcept
{
    using TDlopen = void *(*)(const char *, int);
    static const auto next = reinterpret_cast<TDlopen>(dlsym(RTLD_NEXT, "dlopen"));
    static const std::string folder = DIOPS_ICU_FOLDER;
    const auto icu = [file] {
        return std::strncmp(file, "libicuuc.so.", 12) == 0 || std::strncmp(file, "libicui18n.so.", 14) == 0;
    };
    if (file && !folder.empty() && !std::strchr(file, '/') && icu())
        return next((folder + '/' + file).c_str(), mode);
    return next(file, mode);
}

namespace {

QString &adminPassword()
{
    // The engine's well-known default; installations change it through the setting.
    static QString value = QStringLiteral("masterkey");
    return value;
}

QString clientLibraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&Firebird::fb_get_master_interface), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
    return QString();
}

QString engineFile()
{
    return QDir(TZQAppDBInfo::EngineFolder()).filePath(QStringLiteral("libEngine12.so"));
}

} // namespace

TZQAppDBInfo::TZQAppDBInfo(TZQAppKey appKey) : m_appKey(appKey) { LoadExtension(); }

void TZQAppDBInfo::LoadExtension()
{
    m_dbExtensionList.clear();
    m_bkExtensionList.clear();
    m_dbDefaultExtension = QStringLiteral("foltrad");
    m_bkDefaultExtension = QStringLiteral("foltrak");
    m_dbExtensionList << m_dbDefaultExtension;
    m_bkExtensionList << m_bkDefaultExtension;
}

QString TZQAppDBInfo::EngineFolder()
{
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    if (!master)
        return QString();
    Firebird::IConfigManager *config = master->getConfigManager();
    const char *dir = config ? config->getDirectory(Firebird::IConfigManager::DIR_PLUGINS) : nullptr;
    return dir ? QDir::cleanPath(QString::fromLocal8Bit(dir)) : QString();
}

void TZQAppDBInfo::CheckEngine()
{
    static QMutex mutex;
    static bool loaded = false;
    QMutexLocker lock(&mutex);
    if (loaded)
        return;
    const QString folder = EngineFolder();
    bool ok = !clientLibraryPath().isEmpty() && !folder.isEmpty();
    if (ok) {
        // Loading the provider proves the engine and its own dependencies are present. It
        // stays loaded: the first attach loads it anyway, and unloading it here only made
        // that attach map and relocate its 7 MB again.
        ok = dlopen(QFile::encodeName(engineFile()).constData(), RTLD_LAZY | RTLD_LOCAL) != nullptr;
    }
    if (!ok)
        throw EKVError(QStringLiteral("Não foi possível localizar a pasta de configuração do banco de dados.") +
                       QStringLiteral("\r\n\r\nPasta: ") + (folder.isEmpty() ? engineFile() : folder));
    loaded = true;
}

void TZQAppDBInfo::AddConnection(TKVDBConnection *registry, const QString &databaseName,
                                 const QString &connectionID)
{
    CheckEngine();
    TKVDatabaseServerStruct server;
    server.DatabaseName = databaseName;
    server.DatabaseProvider = ddFirebird;
    server.Host.clear();
    server.Port = 0;
    server.Username = AdminUser();
    server.Password = AdminPassword();
    server.Param.insert(QStringLiteral("InterBase.CharLength"), QStringLiteral("0"));
    server.Param.insert(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    server.Param.insert(QStringLiteral("USEUnicode"), QStringLiteral("True"));
    server.Param.insert(QStringLiteral("InterBase.ClientLibrary"), clientLibraryPath());
    (registry ? registry : TKVDBConnection::GetInstance())
        ->AddConnection(connectionID.isEmpty() ? QStringLiteral("default") : connectionID, server);
}

QString TZQAppDBInfo::AdminPassword() { return adminPassword(); }

void TZQAppDBInfo::SetAdminPassword(const QString &password) { adminPassword() = password; }

TZQTemporaryConnection::TZQTemporaryConnection(const QString &databaseName, const QString &purpose)
    : m_id(purpose + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128))
{
    TKVDBConnection *registry = TKVDBConnection::GetInstance();
    try {
        TZQAppDBInfo::AddConnection(registry, databaseName, m_id);
        m_connection = registry->GetConnection(m_id);
        m_connection->Open();
    } catch (...) {
        registry->DeleteConnection(m_id);
        throw;
    }
}

TZQTemporaryConnection::~TZQTemporaryConnection() { TKVDBConnection::GetInstance()->DeleteConnection(m_id); }
