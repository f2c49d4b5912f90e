#pragma once
// The columns the four ageing tables share: the key (operator, quarter, dias) and the
// row's due-date description, ahead of each table's own money columns.
#include "entities/model/kv_entity_attributes.h"

#include <vector>

namespace IdadeSaldoDescricao {

// The shared columns (the due-date one larguraVencimento wide), then valores.
std::vector<TKVColumn> Colunas(int larguraVencimento, const std::vector<TKVColumn> &valores);

} // namespace IdadeSaldoDescricao
