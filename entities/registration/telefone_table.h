#pragma once
// The description of a phone table of a registration row (the operator's, a branch's,
// a representative's phones): the id column, then the phone's columns, all of them
// texts, in the order of the field list (operator, quarter, the owner's CPF/CNPJ,
// kind, DDI, DDD, number, extension).
#include "entities/model/kv_entity_attributes.h"

#include <vector>

namespace KVTelefoneTable {

// One text property per field, with the field's own spelling, after the integer id.
TKVTableDescription Describe(const QString &tableName,
                             const QString &modelClass,
                             const QString &idColumn,
                             const QStringList &keyNames,
                             std::vector<TKVFieldDescription> fields);

} // namespace KVTelefoneTable
