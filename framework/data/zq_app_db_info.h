#pragma once
// File extensions of the product's database and backup files, and the registration
// of a local database file as a connection of the registry.
#include "framework/data/kv_data_engine.h"

#include <QString>
#include <QStringList>

class TKVConnection;
class TKVDBConnection;

// Nenhum names no product (a key of another program of the family).
enum class TZQAppKey : int { Foltra, Nenhum };

class TZQAppDBInfo {
public:
    explicit TZQAppDBInfo(TZQAppKey appKey = TZQAppKey::Foltra);

    // Clears both defaults and lists, then loads the product's extensions (without the dot).
    void LoadExtension();

    TZQAppKey AppKey() const { return m_appKey; }
    QString DBDefaultExtension() const { return m_dbDefaultExtension; }
    QString BKDefaultExtension() const { return m_bkDefaultExtension; }
    QStringList &DBExtensionList() { return m_dbExtensionList; }
    const QStringList &DBExtensionList() const { return m_dbExtensionList; }
    QStringList &BKExtensionList() { return m_bkExtensionList; }
    const QStringList &BKExtensionList() const { return m_bkExtensionList; }

    // Registers the database file as the connection "default" (or connectionID) of
    // the registry, configured for the embedded engine. Raises EKVError, and
    // registers nothing, when the engine cannot be loaded. The connection is not opened.
    static void AddConnection(TKVDBConnection *registry,
                              const QString &databaseName,
                              const QString &connectionID = QStringLiteral("default"));

    // The embedded engine's checks and administrator (TKVDataEngine), under the names
    // the product's code calls them by.
    static void CheckEngine() { TKVDataEngine::CheckEngine(); }
    static QString EngineFolder() { return TKVDataEngine::EngineFolder(); }
    static QString AdminPassword() { return TKVDataEngine::AdminPassword(); }
    static void SetAdminPassword(const QString &password) { TKVDataEngine::SetAdminPassword(password); }
    static QString AdminUser() { return TKVDataEngine::AdminUser(); }

private:
    TZQAppKey m_appKey;
    QString m_dbDefaultExtension;
    QString m_bkDefaultExtension;
    QStringList m_dbExtensionList;
    QStringList m_bkExtensionList;
};

// A database file registered and opened under a connection ID of its own for the
// life of the object, then removed from the registry (short work on a file that is
// not the "default" one). Raises as AddConnection and Open do.
class TZQTemporaryConnection {
public:
    TZQTemporaryConnection(const QString &databaseName, const QString &purpose);
    ~TZQTemporaryConnection();
    TZQTemporaryConnection(const TZQTemporaryConnection &) = delete;
    TZQTemporaryConnection &operator=(const TZQTemporaryConnection &) = delete;

    TKVConnection *Connection() const { return m_connection; }

private:
    QString m_id;
    TKVConnection *m_connection = nullptr;
};
