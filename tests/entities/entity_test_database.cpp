/*
 * Creates a template database, binds it to the shared default connection and runs plain SQL on it
 * for the entity tests.
 */
#include "tests/entities/entity_test_database.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "shell/database/foltra_db_template.h"

EntityTestDatabase::EntityTestDatabase()
{
    const QString path = m_folder.file(QStringLiteral("entities.foltrad"));
    FOLTRADBTemplate::CreateDatabase(path);
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), path, QStringLiteral("default"));
    m_connection = TKVDBConnection::GetInstance()->GetConnection();
    m_connection->Open();
}

EntityTestDatabase::~EntityTestDatabase()
{
    // Closes before m_folder is destroyed, which happens after this body, so the file is no longer
    // in use by then.
    m_connection->Close();
    m_connection->Database.clear();
}

void EntityTestDatabase::exec(const QStringList &statements) const
{
    auto qry = KVData::CreateQuery(m_connection);
    for (const QString &sql : statements) {
        qry->SQL = QStringList{sql};
        qry->ExecSQL(QStringLiteral("preparar o banco de testes"));
    }
}

int EntityTestDatabase::count(const QString &sqlCount) const
{
    auto qry = KVData::CreateQuery(sqlCount, true, m_connection);
    // Gives -1 when no row comes back, to tell that from a count of 0.
    return qry->Eof() ? -1 : qry->FieldValue(0).toInt();
}
