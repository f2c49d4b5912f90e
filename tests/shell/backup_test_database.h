#pragma once
// Databases of the product for the backup, import and maintenance tests: a fresh
// file from the template in a temporary folder, optionally registered and opened as
// the "default" connection, and a dump of every table to compare files by content.
#include "tests/support/test_support.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "shell/database/foltra_db_template.h"

namespace diops::test {

inline void CreateProductDatabase(const QString &path) { FOLTRADBTemplate::CreateDatabase(path); }

inline TKVConnection *OpenAsDefault(const QString &path)
{
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), path);
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection();
    conn->Open();
    return conn;
}

inline void CloseDefault()
{
    if (TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default"))) {
        conn->Close();
        conn->Database.clear();
    }
}

inline void Exec(TKVConnection *conn, const QStringList &statements)
{
    auto qry = KVData::CreateQuery(conn);
    for (const QString &sql : statements) {
        qry->SQL = QStringList{sql};
        qry->ExecSQL(QStringLiteral("preparar o banco de testes"));
    }
}

inline QString Scalar(TKVConnection *conn, const QString &sql)
{
    auto qry = KVData::CreateQuery(sql, true, conn);
    return qry->Eof() ? QString() : qry->FieldValue(0).toString();
}

inline QMap<QString, QStringList> DumpTables(const QString &path)
{
    const QString id = QStringLiteral("dump_") + QUuid::createUuid().toString(QUuid::Id128);
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), path, id);
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(id);
    conn->Open();
    QMap<QString, QStringList> dump;
    QStringList tables;
    {
        auto list = KVData::CreateQuery(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"),
                                        true, conn);
        for (; !list->Eof(); list->Next())
            tables << list->FieldValue(0).toString();
    }
    for (const QString &table : tables) {
        // Names come from the catalogue of the file itself.
        auto qry = KVData::CreateQuery(QStringLiteral("SELECT * FROM ") + table, true, conn);
        QStringList rows;
        for (; !qry->Eof(); qry->Next()) {
            QStringList values;
            for (int i = 0; i < qry->FieldCount(); ++i) {
                const QVariant v = qry->FieldValue(i);
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        rows.sort();
        dump.insert(table, rows);
    }
    TKVDBConnection::GetInstance()->DeleteConnection(id);
    return dump;
}

} // namespace diops::test

// Readable QString values in failure messages.
#include <ostream>
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
