#pragma once
// The embedded database engine: whether its client library and provider load, where
// the provider lives, and the administrator it is reached with. Below both the
// connection registry and the product's database files, which both use it.
#include <QByteArray>
#include <QString>

#include <functional>
#include <thread>

class TKVDataEngine {
public:
    // Raises EKVError with "Não foi possível localizar a pasta de configuração do banco
    // de dados." and the folder looked at when the client library or the embedded
    // engine cannot be loaded.
    static void CheckEngine();
    // Folder where the client library looks for the engine provider.
    static QString EngineFolder();
    // The client library this program is linked with (empty when not found).
    static QString ClientLibraryPath();
    // Does, once per process, what the first database opened would otherwise do: loads
    // the engine, the ICU it uses and the modules it loads at its start, and starts it.
    // Given the bytes of a database file, it also opens a scratch copy of it in the
    // temporary folder and removes it, so that the first database opened costs about what
    // a later one does. Faults are left to the opening of a database to report.
    static void Start(const std::function<QByteArray()> &scratchDatabase = {});

    // Whether the engine lets other processes open a database file that this process has
    // open: its server mode is not the default "Super" (which keeps each file for one
    // process). Read from the engine's configuration.
    static bool SharesFilesWithOtherProcesses();

    // The folder where the engine keeps its lock files (KVEngineLockFolder in
    // kv_engine_lock_folder.h): the one FIREBIRD_LOCK names, the engine's default under a
    // server mode that shares database files between processes, else a folder of this
    // user alone, chosen before the engine is loaded. Empty when none could be had.
    static QString LockFolder();
    // Whether LockFolder() is the user's own folder chosen by the program.
    static bool OwnLockFolder();
    // Raises EKVError saying why and what to do when there is no lock folder.
    static void CheckLockFolder();

    // Administrator password of the embedded engine: an installation setting whose
    // default is the engine's own default.
    static QString AdminPassword();
    static void SetAdminPassword(const QString &password);
    static QString AdminUser() { return QStringLiteral("SYSDBA"); }
};

// TKVDataEngine::Start(scratchDatabase) in a thread of its own, from construction until
// Wait() or destruction: the engine starts while the program builds its windows.
class TKVDataEngineStart {
public:
    explicit TKVDataEngineStart(std::function<QByteArray()> scratchDatabase = {});
    ~TKVDataEngineStart();
    TKVDataEngineStart(const TKVDataEngineStart &) = delete;
    TKVDataEngineStart &operator=(const TKVDataEngineStart &) = delete;
    // Returns once the engine has started (at once after the first call).
    void Wait();

private:
    std::thread m_thread;
};
