/*
 * Describes a local database file as a server record and puts it in the connection registry,
 * either to stay there or for the life of one object. TZQTemporaryConnection does the latter on
 * top of AddConnection: it registers under an ID of its own, opens the connection, and deletes the
 * ID when destroyed.
 */
#include "framework/data/zq_app_db_info.h"

#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/kv_structs.h"
#include "framework/system/kv_exception.h"

#include <QUuid>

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

void TZQAppDBInfo::AddConnection(TKVDBConnection *registry, const QString &databaseName, const QString &connectionID)
{
    CheckEngine();
    TKVDatabaseServerStruct server;
    server.DatabaseName = databaseName;
    server.DatabaseProvider = ddFirebird;
    // With no host and port 0, the file name alone says where the database is.
    server.Host.clear();
    server.Port = 0;
    server.Username = AdminUser();
    server.Password = AdminPassword();
    server.Param.insert(QStringLiteral("InterBase.CharLength"), QStringLiteral("0"));
    server.Param.insert(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    server.Param.insert(QStringLiteral("USEUnicode"), QStringLiteral("True"));
    server.Param.insert(QStringLiteral("InterBase.ClientLibrary"), TKVDataEngine::ClientLibraryPath());
    (registry ? registry : TKVDBConnection::GetInstance())
        ->AddConnection(connectionID.isEmpty() ? QStringLiteral("default") : connectionID, server);
}

TZQTemporaryConnection::TZQTemporaryConnection(const QString &databaseName, const QString &purpose)
    : m_id(purpose + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128))
{
    TKVDBConnection *registry = TKVDBConnection::GetInstance();
    try {
        TZQAppDBInfo::AddConnection(registry, databaseName, m_id);
        m_connection = registry->GetConnection(m_id);
        m_connection->Open();
    } catch (...) {
        // C++ runs no destructor for an object whose constructor throws, so the registration is
        // undone here before the error goes on to the caller.
        registry->DeleteConnection(m_id);
        throw;
    }
}

// The pointer given by Connection() is for use only while this object lives, since its
// registration ends here.
TZQTemporaryConnection::~TZQTemporaryConnection() { TKVDBConnection::GetInstance()->DeleteConnection(m_id); }
