#pragma once
// The description of a table of the quarter (registration and filing sections): keyed by
// operadora and trimestre, then by the table's own keys, each key a required string property.
#include "entities/model/kv_entity_attributes.h"

#include <vector>

namespace KVQuarterTable {

// The key properties come first, in key order, then the table's other properties.
TKVTableDescription Describe(const QString &tableName,
                             const QString &modelClass,
                             const QStringList &ownKeys,
                             bool newerFieldForm,
                             std::vector<TKVPropertyDescription> otherProperties,
                             std::vector<TKVFieldDescription> fields);

} // namespace KVQuarterTable
