#include "framework/data/kv_data_engine.h"

#include "diops_engine_icu.h"
#include "framework/system/kv_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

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

QString engineFile()
{
    return QDir(TKVDataEngine::EngineFolder()).filePath(QStringLiteral("libEngine12.so"));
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

void TKVDataEngine::CheckEngine()
{
    static QMutex mutex;
    static bool loaded = false;
    QMutexLocker lock(&mutex);
    if (loaded)
        return;
    const QString folder = EngineFolder();
    bool ok = !ClientLibraryPath().isEmpty() && !folder.isEmpty();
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

QString TKVDataEngine::AdminPassword() { return adminPassword(); }

void TKVDataEngine::SetAdminPassword(const QString &password) { adminPassword() = password; }
