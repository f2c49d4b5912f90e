#pragma once
// Databases of the product for the backup, import and maintenance tests: a fresh
// file from the template in a temporary folder, optionally registered and opened as
// the "default" connection, a dump of every table to compare files by content, a
// file's raw bytes, and a database damaged inside that still opens.
#include "tests/support/test_support.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "shell/database/foltra_db_template.h"

#include <gtest/gtest.h>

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

inline QByteArray BytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// count rows (keys 0 to count - 1) in BALANCETETMP, each described by description and
// its key; the engine commits them when the statement goes, at the end of the call.
inline void FillBalanceteTmp(TKVConnection *conn, int count, const QString &description)
{
    auto block = KVData::CreateQuery(conn);
    block->ParamCheck = false;
    // Test constants only, in the statement's text.
    block->SQL = QStringList{QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                                            "INSERT INTO BALANCETETMP (BALANCETETMPID, CONTA, DESCRICAO) "
                                            "VALUES (:i, 'C' || :i, '%2 ' || :i); i = i + 1; END END")
                                 .arg(count)
                                 .arg(description)};
    block->ExecSQL();
}

// A database of the product with many rows in BALANCETETMP, one of whose data pages is
// then overwritten in the middle: the file still opens and reads as the product's, but
// the engine's validation finds the damage.
inline void CreateDamagedProductDatabase(const QString &path)
{
    CreateProductDatabase(path);
    TKVConnection *conn = OpenAsDefault(path);
    FillBalanceteTmp(conn, 5000, QStringLiteral("conta"));
    const int relation = Scalar(conn, QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS "
                                                     "WHERE RDB$RELATION_NAME = 'BALANCETETMP'")).toInt();
    CloseDefault();

    QByteArray raw = BytesOf(path);
    const auto u16 = [&](qsizetype at) {
        return int(static_cast<unsigned char>(raw.at(at))) | int(static_cast<unsigned char>(raw.at(at + 1))) << 8;
    };
    const int pageSize = u16(16); // header page: the page size follows the 16-byte page header
    QList<qsizetype> pages;       // data pages (type 5) of the table (relation at offset 20)
    for (qsizetype p = 0; pageSize > 0 && p + pageSize <= raw.size(); p += pageSize)
        if (raw.at(p) == 5 && u16(p + 20) == relation)
            pages << p;
    ASSERT_GT(pages.size(), 4);
    const qsizetype page = pages.at(pages.size() / 2);
    for (qsizetype i = 100; i < 400; ++i)
        raw[page + i] = '\xAB';
    WriteFile(path, raw);
}

} // namespace diops::test

// Readable QString values in failure messages.
#include <ostream>
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
