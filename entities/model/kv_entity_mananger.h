#pragma once
// The generic entity manager: INSERT, UPDATE, DELETE, COUNT and SELECT of one model,
// built from its table description. Every value is a bound parameter; the SQL text
// holds only the registered table and column names. Keys: Update, Find(model) and
// InsertOrUpdate match every key column (a composite key never reaches the rows of
// another quarter); Delete, Exists and Find with a single key value refuse a model
// whose key has several columns.
#include "entities/model/kv_entity_attributes.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TKVTableModel;
class TEntityProperties;

namespace KVEntityMananger {

// Runs one statement (no parameters); raises "Falha ao executar método." with the
// engine's message and the statement on failure. Always true otherwise.
bool ExecuteSQL(const QString &sql);
bool ExecuteSQLList(const QStringList &lines);

QString GetTableName(const TKVTableModel &model);
QString GetKeyName(const TKVTableModel &model);
TIDGenerator GetIDGenerator(const TKVTableModel &model);

bool Insert(const TKVTableModel &model);
bool Update(const TKVTableModel &model);
bool InsertOrUpdate(const TKVTableModel &model);
bool Delete(const TKVTableModel &model, const QVariant &keyValue);
bool DeleteAll(const TKVTableModel &model);
// Rows with a non-null first key column; every row when the model has no key.
int RecordCount(const TKVTableModel &model);
bool IsEmpty(const TKVTableModel &model);
bool Exists(const TKVTableModel &model, const QVariant &keyValue);
// Loads the first matching row into the model; false (model unchanged) when none.
// A null key value means the model's own key values.
bool Find(TKVTableModel &model, const QVariant &keyValue);
bool Find(TKVTableModel &model);

// The model's properties in order, with their kinds, values and SQL literals.
std::unique_ptr<TEntityProperties> GetEntityProperties(const TKVTableModel &obj);

} // namespace KVEntityMananger
