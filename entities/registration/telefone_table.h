#pragma once
// The columns of a phone table of a registration row (the operator's, a branch's, a
// representative's phones): the table's own id, then the eight phone columns, all of
// them texts (operator, quarter, the owner's CPF/CNPJ, kind, DDI, DDD, number,
// extension), defined here once. Each table shows some of them its own way.
#include "entities/model/kv_entity_attributes.h"

#include <vector>

namespace KVTelefoneTable {

// How one table shows one of the phone columns: its name as the table spells it (the
// column is found with case ignored), its width, caption (unset: the name) and mask.
// A column a table does not name has no caption and the width of its size.
struct TApresentacao {
    QString Nome;
    int Largura = 0;
    std::optional<QString> Rotulo = {};
    QString Mascara = {};
};

// The id row, then the eight phone columns as the table shows them.
std::vector<TKVColumn> Colunas(const TKVColumn &id, const std::vector<TApresentacao> &apresentacao);

} // namespace KVTelefoneTable
