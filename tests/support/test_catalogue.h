#pragma once
// The columns and the primary key of a table as the catalogue of the open "default"
// database records them, for the tests that check table descriptions against a
// freshly created database.
#include "framework/data/kv_data.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace diops::test {

struct CatalogueColumn {
    int type = 0;
    int length = 0;
    int scale = 0;
};

// RDB$FIELD_TYPE of the column kinds the tables use.
inline constexpr int kCatalogueInteger = 8;
inline constexpr int kCatalogueBigint = 16;
inline constexpr int kCatalogueVarchar = 37;

// By column name in upper case.
inline QMap<QString, CatalogueColumn> CatalogueColumns(const QString &table)
{
    auto q = KVData::CreateQuery(
        QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, COALESCE(f.RDB$CHARACTER_LENGTH, 0), "
                       "COALESCE(f.RDB$FIELD_SCALE, 0) FROM RDB$RELATION_FIELDS rf "
                       "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "WHERE rf.RDB$RELATION_NAME = :t"));
    q->SetParam(QStringLiteral("t"), table.toUpper());
    q->Open(QStringLiteral("ler as colunas da tabela"));
    QMap<QString, CatalogueColumn> out;
    for (; !q->Eof(); q->Next())
        out[q->FieldValue(0).toString()] = {
            q->FieldValue(1).toInt(), q->FieldValue(2).toInt(), q->FieldValue(3).toInt()};
    return out;
}

// The primary key's columns in upper case, in key order.
inline QStringList CataloguePrimaryKey(const QString &table)
{
    auto q = KVData::CreateQuery(
        QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS rc "
                       "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                       "WHERE rc.RDB$RELATION_NAME = :t AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "ORDER BY s.RDB$FIELD_POSITION"));
    q->SetParam(QStringLiteral("t"), table.toUpper());
    q->Open(QStringLiteral("ler a chave primária da tabela"));
    QStringList out;
    for (; !q->Eof(); q->Next())
        out << q->FieldValue(0).toString();
    return out;
}

} // namespace diops::test
