#pragma once
// The columns of a phone table of a registration row (the operator's, a branch's, a
// representative's phones): the table's own id, then the eight phone columns, all of
// them texts (operator, quarter, the owner's CPF/CNPJ, kind, DDI, DDD, number,
// extension). The three tables hold the same sizes in the database and the
// registration filing writes them alike (DDI and DDD 2 digits, number 8, extension
// 4), so each column is stated here once, with the one caption and mask every phone
// grid, dialog and message shows.
#include "entities/model/kv_entity_attributes.h"

#include <QStringList>
#include <vector>

namespace KVTelefoneTable {

// The id row, then the eight phone columns. grafias: the names the table spells its
// own way (matched with case ignored; the operator's phones spell "Tipo").
std::vector<TKVColumn> Colunas(const TKVColumn &id, const QStringList &grafias = {});

// One of the eight phone columns by its name (case ignored); nullptr for any other name.
const TKVColumn *Coluna(const QString &nome);

} // namespace KVTelefoneTable
