#include "entities/registration/telefone_table.h"

namespace KVTelefoneTable {

TKVTableDescription Describe(const QString &tableName,
                             const QString &modelClass,
                             const QString &idColumn,
                             const QStringList &keyNames,
                             std::vector<TKVFieldDescription> fields)
{
    TKVTableDescription t;
    t.TableName = tableName;
    t.ModelClass = modelClass;
    t.KeyNames = keyNames;
    t.Generator = TIDGenerator::None;
    t.NewerFieldForm = false;
    t.Properties.push_back(TKVPropertyDescription::Of(idColumn, TKVPropertyKind::Integer));
    for (const TKVFieldDescription &field : fields)
        t.Properties.push_back(TKVPropertyDescription::Of(field.FieldName, TKVPropertyKind::String));
    t.Fields = std::move(fields);
    return t;
}

} // namespace KVTelefoneTable
