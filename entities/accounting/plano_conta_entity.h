#pragma once
// The catalogue of charts of accounts.
#include "entities/accounting/plano_conta_base_entity.h"

#include <QString>

class TPlanoContaDAL : public TPlanoContaBaseDAL {
public:
    // Adds the chart unless its id is already there (the stored description stays).
    void InserirNovo(const QString &PlanoContaID, const QString &Descricao);
    // Renames a chart's id and description in the catalogue only; the years and
    // accounts that carry the old id keep it.
    void CorrigirDescricaoRN(const QString &AntigoPlanoContaID,
                             const QString &NovoPlanoContaID,
                             const QString &NovaDescricao);
};
