#pragma once
// The one way the program creates and prepares its queries, allocates record
// identifiers, copies values between objects and data sets, builds in-memory
// tables from field descriptions and asks whether a table exists.
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_query.h"
#include "framework/data/kv_data_field.h"
#include "framework/data/kv_data_mem_table.h"

#include <QString>
#include <QStringList>

class QObject;

namespace KVData {

// A new query on conn (nullptr: the "default" connection), prepared with sql by
// PrepareQuery. The handle owns the query.
TKVQueryPtr CreateQuery();
TKVQueryPtr CreateQuery(TKVConnection *conn);
TKVQueryPtr CreateQuery(const QString &sql, TKVConnection *conn = nullptr);
// The same, opened when toOpen; purpose says what the statement does, as for TKVQuery::Open.
TKVQueryPtr CreateQuery(const QString &sql, bool toOpen, const QString &purpose, TKVConnection *conn = nullptr);

// Resets the query: closes it and empties its SQL (the caller adds lines and parameters).
void PrepareQuery(TKVQuery &qry);
// Attaches the default connection when the query has none, closes it, replaces its
// SQL by sql rewritten by QuoteRule, and opens it for purpose when toOpen.
void PrepareQuery(TKVQuery &qry, const QString &sql, bool toOpen, const QString &purpose);
// Double quotes outside single-quoted literals become single quotes; literals
// (with their doubled quotes) are kept as they are.
QString QuoteRule(const QString &sql);

// max(fieldName) + 1 of the table (1 for an empty table). Both names must be
// columns of the connection's schema; anything else raises EKVError. Takes no lock.
qint64 GetNextId(const QString &tableName, const QString &fieldName, TKVConnection *conn = nullptr);

// True when the connection has a user table or view of that name (trimmed, case ignored).
bool ExistTable(TKVConnection *connection, const QString &tableName);
// True when the table has a column of that name (trimmed, case ignored).
bool ExistField(TKVConnection *connection, const QString &tableName, const QString &fieldName);

// The 27 federative-unit codes, AC … TO.
QStringList GetListUF();

// Writes obj's properties into the same-named writable fields of the current record
// (the data set must be in insert or edit state): bool as "S"/"N", text, integers,
// doubles, dates (an empty date clears the field); other types are skipped.
void SetValuesToDataset(const QObject *obj, TKVDataSet &dataset);
// Fills obj's properties from the same-named fields of the current record.
void GetValuesFromDataset(const TKVDataSet &dataset, QObject *obj);
// Copies properties by name (case ignored) between two objects.
void GetValuesFromObj(const QObject *objSource, QObject *objTarget);

// Clears the table's fields and records and adds one field per description
// (name in lower case, TKVField::GetTFieldType, Length as size, 0 for floats).
void CreateTempTable(TKVMemTable &virtualTable, const TKVFieldList &fieldList);

} // namespace KVData

// What a browse window shows: its title, statement, columns and rows.
class TKVBrowse {
public:
    QString Title = QStringLiteral("Não informado");
    QStringList Sql;
    TKVFieldList FieldList;
    TKVMemTable dataset;
};
