#pragma once
// The embedded database engine: whether its client library and provider load, where
// the provider lives, and the administrator it is reached with. Below both the
// connection registry and the product's database files, which both use it.
#include <QString>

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

    // Administrator password of the embedded engine: an installation setting whose
    // default is the engine's own default.
    static QString AdminPassword();
    static void SetAdminPassword(const QString &password);
    static QString AdminUser() { return QStringLiteral("SYSDBA"); }
};
