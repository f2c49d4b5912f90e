#pragma once
// The description shared by the four ageing tables: the key (operator, quarter,
// dias), the row's due-date description and one DECIMAL(15,2) property per money
// column, all of them 0 by default.
#include "entities/model/kv_entity_attributes.h"

#include <QString>
#include <vector>

namespace IdadeSaldoDescricao {

struct TColunaValor {
    const char16_t *nome;
    const char16_t *rotulo; // '|' between header lines
    int largura;
};

TKVTableDescription Tabela(const QString &tableName,
                           const QString &modelClass,
                           int larguraVencimento,
                           const std::vector<TColunaValor> &valores);

} // namespace IdadeSaldoDescricao
