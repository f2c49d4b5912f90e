#include "framework/data/kv_data_engine.h"

#include "diops_engine_icu.h"
#include "framework/data/kv_engine_lock_folder.h"
#include "framework/system/kv_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <firebird/Interface.h>
#include <ibase.h>
#include <mutex>
#include <string>
#include <vector>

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

// Decided while the program starts, before anything reaches the engine.
[[maybe_unused]] const bool g_engineLockFolderChosen = !KVEngineLockFolder::ForThisProcess().path.empty();

// ---------------------------------------------------------------- keeping the engine loaded

// The embedded engine unloads itself when nothing of this process has used it for about a
// minute, and from then on refuses every attachment of the process with "connection
// shutdown": a restore that expanded a large backup for longer than that, or a database
// closed for a minute, could never be opened again until the program was restarted. An
// attachment to the engine's service manager, held from the engine's first use until the
// program ends, keeps it loaded; it touches no database file.
isc_svc_handle g_engineKeptLoaded = 0;

void releaseEngine()
{
    if (!g_engineKeptLoaded)
        return;
    ISC_STATUS_ARRAY status{};
    isc_service_detach(status, &g_engineKeptLoaded);
    g_engineKeptLoaded = 0;
}

void attachServiceManager(const QByteArray &user, const QByteArray &password)
{
    std::vector<char> spb{isc_spb_version, isc_spb_current_version};
    const auto add = [&spb](char item, const QByteArray &value) {
        spb.push_back(item);
        spb.push_back(static_cast<char>(value.size()));
        spb.insert(spb.end(), value.begin(), value.end());
    };
    add(isc_spb_user_name, user);
    add(isc_spb_password, password);
    add(isc_spb_config, QByteArrayLiteral("Providers=Engine12"));
    ISC_STATUS_ARRAY status{};
    char service[] = "service_mgr";
    if (isc_service_attach(
            status, 0, service, &g_engineKeptLoaded, static_cast<unsigned short>(spb.size()), spb.data()) != 0) {
        g_engineKeptLoaded = 0;
        return; // the database opened later says what is wrong with the engine
    }
    // Let go before the engine's own end at the program's end (it waits for it).
    std::atexit(releaseEngine);
}

void keepEngineLoaded(const QByteArray &user, const QByteArray &password)
{
    static std::once_flag kept;
    std::call_once(kept, [&] { attachServiceManager(user, password); });
}

void checkEngine(bool keepLoaded);
void loadEngine();

QString &adminPassword()
{
    // The engine's well-known default; installations change it through the setting.
    static QString value = QStringLiteral("masterkey");
    return value;
}

QString engineFile() { return QDir(TKVDataEngine::EngineFolder()).filePath(QStringLiteral("libEngine12.so")); }

// The ICU library the engine loads when it opens its first database, by the name it
// asks for ("libicuuc.so.72"). Loaded here it stays loaded, and the engine's own load
// of it only counts one more user.
void loadEngineIcu()
{
    const std::string folder = DIOPS_ICU_FOLDER;
    const std::string version = DIOPS_ICU_VERSION;
    if (folder.empty() || version.empty())
        return;
    const std::string major = version.substr(0, version.find('.'));
    dlopen((folder + "/libicuuc.so." + major).c_str(), RTLD_LAZY | RTLD_LOCAL);
}

// Attaches to the file through the embedded engine only (no server is reached for it),
// naming the administrator (the engine looks up no user of the system), and lets it go.
// False when the attachment failed.
bool attachAndRelease(const QString &path, const QByteArray &user, const QByteArray &password)
{
    const QByteArray file = QFile::encodeName(path);
    std::vector<char> dpb{isc_dpb_version1};
    const auto add = [&dpb](char item, const QByteArray &value) {
        dpb.push_back(item);
        dpb.push_back(static_cast<char>(value.size()));
        dpb.insert(dpb.end(), value.begin(), value.end());
    };
    add(isc_dpb_user_name, user);
    add(isc_dpb_password, password);
    add(isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    add(isc_dpb_config, QByteArrayLiteral("Providers=Engine12"));
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, file.constData(), &db, static_cast<short>(dpb.size()), dpb.data()) != 0)
        return false;
    isc_detach_database(status, &db);
    return true;
}

// The engine starts at the first attachment asked of it, even one whose file is not
// there: its configuration, threads, character sets, lock files and trace plugin. The
// file asked for is in a folder made up here, so it cannot exist.
void startEngineWithoutDatabase(const QByteArray &user, const QByteArray &password)
{
    attachAndRelease(QDir::temp().filePath(QStringLiteral("diops-partida-") +
                                           QUuid::createUuid().toString(QUuid::Id128) +
                                           QStringLiteral("/nenhum.foltrad")),
                     user,
                     password);
}

// Beyond its start, the engine does once per process at the first database it really
// opens what a later one is spared: it looks up the ICU functions, sets up its character
// sets and maps the memory of its page cache and pools (the first attach took twice a
// later one). Done here on a scratch copy of a database (the bytes the caller gives),
// written into a folder made up here, attached, let go and removed with the folder.
// False when there is none or it could not be opened.
bool warmEngineOnScratchDatabase(const std::function<QByteArray()> &scratchDatabase,
                                 const QByteArray &user,
                                 const QByteArray &password)
{
    if (!scratchDatabase)
        return false;
    QByteArray bytes;
    try {
        bytes = scratchDatabase();
    } catch (const std::exception &) {
        return false; // the database opened later reports it
    }
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("diops-partida-XXXXXX")));
    if (bytes.isEmpty() || !folder.isValid())
        return false;
    const QString path = folder.filePath(QStringLiteral("rascunho.foltrad"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return false;
    }
    return attachAndRelease(path, user, password);
}

// The administrator is read by the caller, so that the thread reads no setting.
void startEngine(const std::function<QByteArray()> &scratchDatabase, const QByteArray &user, const QByteArray &password)
{
    static std::once_flag started;
    std::call_once(started, [&] {
        try {
            checkEngine(false);
        } catch (const EKVError &) {
            return; // reported when a database is opened
        }
        loadEngineIcu();
        if (!warmEngineOnScratchDatabase(scratchDatabase, user, password))
            startEngineWithoutDatabase(user, password);
        keepEngineLoaded(user, password);
    });
}

} // namespace

QString TKVDataEngine::ClientLibraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&Firebird::fb_get_master_interface), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
    return QString();
}

QString TKVDataEngine::EngineFolder()
{
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    if (!master)
        return QString();
    Firebird::IConfigManager *config = master->getConfigManager();
    const char *dir = config ? config->getDirectory(Firebird::IConfigManager::DIR_PLUGINS) : nullptr;
    return dir ? QDir::cleanPath(QString::fromLocal8Bit(dir)) : QString();
}

void TKVDataEngine::CheckEngine() { checkEngine(true); }

namespace {

// The engine is loaded once; keepLoaded then holds it (TKVDataEngine::Start does that
// itself once it has warmed the engine up).
void checkEngine(bool keepLoaded)
{
    static QMutex mutex;
    static bool loaded = false;
    QMutexLocker lock(&mutex);
    if (!loaded)
        loadEngine();
    loaded = true;
    if (keepLoaded)
        keepEngineLoaded(TKVDataEngine::AdminUser().toUtf8(), TKVDataEngine::AdminPassword().toUtf8());
}

// Raises when the engine has no lock folder, cannot be loaded or its configuration does
// not fit the lock folder.
void loadEngine()
{
    // Without a lock folder of its own the engine would take its default one, which
    // another user may control.
    TKVDataEngine::CheckLockFolder();
    const QString folder = TKVDataEngine::EngineFolder();
    bool ok = !TKVDataEngine::ClientLibraryPath().isEmpty() && !folder.isEmpty();
    if (ok) {
        // Loading the provider proves the engine and its own dependencies are present. It
        // stays loaded: the first attach loads it anyway, and unloading it here only made
        // that attach map and relocate its 7 MB again.
        ok = dlopen(QFile::encodeName(engineFile()).constData(), RTLD_LAZY | RTLD_LOCAL) != nullptr;
    }
    if (!ok)
        throw EKVError(QStringLiteral("Não foi possível localizar a pasta de configuração do banco de dados.") +
                       QStringLiteral("\r\n\r\nPasta: ") + (folder.isEmpty() ? engineFile() : folder));
    // A configuration that the reading before the engine's load took for the default
    // while the engine shares files between processes: a folder of this user's own would
    // let another user's engine work on the same file unawares.
    if (TKVDataEngine::OwnLockFolder() && TKVDataEngine::SharesFilesWithOtherProcesses())
        throw EKVError(QStringLiteral("A configuração do motor do banco de dados (ServerMode) permite que vários "
                                      "programas abram o mesmo arquivo, e o programa não conseguiu lê-la antes de "
                                      "iniciar o motor. Defina a pasta de controle do motor na variável de ambiente "
                                      "FIREBIRD_LOCK, a mesma para todos os usuários."));
}

} // namespace

QString TKVDataEngine::LockFolder()
{
    return QString::fromLocal8Bit(KVEngineLockFolder::ForThisProcess().path.c_str());
}

bool TKVDataEngine::OwnLockFolder() { return KVEngineLockFolder::ForThisProcess().own; }

void TKVDataEngine::CheckLockFolder()
{
    if (const KVEngineLockFolder::TChoice &choice = KVEngineLockFolder::ForThisProcess(); choice.path.empty())
        throw EKVError(QString::fromUtf8(choice.refusal.c_str()));
}

bool TKVDataEngine::SharesFilesWithOtherProcesses()
{
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IConfigManager *config = master ? master->getConfigManager() : nullptr;
    Firebird::IFirebirdConf *conf = config ? config->getFirebirdConf() : nullptr;
    if (!conf)
        return true; // not known: the careful answer
    const char *mode = conf->asString(conf->getKey("ServerMode"));
    const QString value = QString::fromLatin1(mode ? mode : "").trimmed().toLower();
    conf->release();
    return !(value.isEmpty() || value == QLatin1String("super") || value == QLatin1String("threadeddedicated"));
}

void TKVDataEngine::Start(const std::function<QByteArray()> &scratchDatabase)
{
    startEngine(scratchDatabase, AdminUser().toUtf8(), AdminPassword().toUtf8());
}

QString TKVDataEngine::AdminPassword() { return adminPassword(); }

void TKVDataEngine::SetAdminPassword(const QString &password) { adminPassword() = password; }

TKVDataEngineStart::TKVDataEngineStart(std::function<QByteArray()> scratchDatabase)
    : m_thread(startEngine,
               std::move(scratchDatabase),
               TKVDataEngine::AdminUser().toUtf8(),
               TKVDataEngine::AdminPassword().toUtf8())
{
}

TKVDataEngineStart::~TKVDataEngineStart() { Wait(); }

void TKVDataEngineStart::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
