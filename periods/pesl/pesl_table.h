#pragma once
// The description of a PESL movement table: keyed by its first column, which must be
// filled; every column is shown under its own name; one property per column in the
// same order, a text for a text column, an integer for an integer column, an exact
// amount for a decimal column and a number for the others.
#include "entities/model/kv_entity_attributes.h"

#include <vector>

namespace KVPeslTable {

struct TColuna {
    QString Nome;
    TKVFieldKind Tipo = TKVFieldKind::ftString;
    int Tamanho = 0;
    int Decimais = 0;
    int Largura = 0;
    // Empty: the type's own default mask.
    QString Mascara = {};
};

TKVTableDescription Describe(const QString &tableName, const std::vector<TColuna> &colunas);

} // namespace KVPeslTable
