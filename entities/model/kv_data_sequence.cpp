/*
 * Gets new key values by handing the table and column names to KVData::GetNextId, and makes GUID
 * text through Qt. Only Increment uses the stored connection; both SYSSequence forms pass a null
 * one.
 */
#include "entities/model/kv_data_sequence.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QUuid>

TKVGenerator::TKVGenerator() : m_dbConnection(TKVDBConnection::GetInstance()->GetConnection()) {}

TKVGenerator::TKVGenerator(TKVConnection *connection) : m_dbConnection(connection) {}

qint64 TKVGenerator::SYSSequence(const QString &tableName, const QString &fieldName)
{
    return KVData::GetNextId(tableName, fieldName, nullptr);
}

qint64 TKVGenerator::SYSSequence(const QString &tableName)
{
    // For "TB_Cargo" the key column asked for is "TB_CargoID".
    return SYSSequence(tableName, KVString::Trim(tableName) + QStringLiteral("ID"));
}

qint64 TKVGenerator::Increment(const QString &tableName, const QString &fieldName)
{
    // GetNextId checks both names against the connection's schema before any SQL runs.
    return KVData::GetNextId(tableName.toUpper(), fieldName.toUpper(), m_dbConnection);
}

QString TKVGenerator::Guid()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return QString();
    // WithBraces keeps the braces, and toUpper raises the hexadecimal letters.
    return id.toString(QUuid::WithBraces).toUpper();
}
