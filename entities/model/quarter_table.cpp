/*
 * Builds a table description by putting two shared key columns before the table's own keys and
 * turning each key into a required string property.
 */
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

namespace KVQuarterTable {

TKVTableDescription Describe(const QString &tableName,
                             const QString &modelClass,
                             const QStringList &ownKeys,
                             bool newerFieldForm,
                             std::vector<TKVPropertyDescription> otherProperties,
                             std::vector<TKVFieldDescription> fields)
{
    TKVTableDescription t;
    t.TableName = tableName;
    t.ModelClass = modelClass;
    // With one own key, KeyNames holds three names, so otherProperties starts at index 3 of
    // Properties. Callers must not repeat a key there.
    t.KeyNames = QStringList{u"id_operadora"_s, u"id_trimestre"_s} + ownKeys;
    t.Generator = TIDGenerator::None;
    t.NewerFieldForm = newerFieldForm;
    for (const QString &key : t.KeyNames)
        t.Properties.push_back(TKVPropertyDescription::Of(key, TKVPropertyKind::String).MustFill());
    t.Properties.insert(t.Properties.end(), otherProperties.begin(), otherProperties.end());
    t.Fields = std::move(fields);
    return t;
}

} // namespace KVQuarterTable
