#include "tests/support/test_database.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"

namespace diops::test {

TestDatabase::TestDatabase(const QString &connectionID) : m_id(connectionID.toLower())
{
    m_path = m_folder.file(QStringLiteral("test.foltrad"));
    KVData::CreateDatabaseFile(m_path);
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), m_path, m_id);
    m_connection = TKVDBConnection::GetInstance()->GetConnection(m_id);
    m_connection->Open();
}

TestDatabase::~TestDatabase()
{
    if (m_id == QLatin1String("default")) {
        // "default" always stays registered; leave it closed and pointing nowhere.
        m_connection->Close();
        m_connection->Database.clear();
    } else {
        TKVDBConnection::GetInstance()->DeleteConnection(m_id);
    }
}

void TestDatabase::exec(const QStringList &statements) const
{
    auto qry = KVData::CreateQuery(m_connection);
    for (const QString &sql : statements) {
        qry->SQL = QStringList{sql};
        qry->ExecSQL(QStringLiteral("preparar o banco de testes"));
    }
}

} // namespace diops::test
