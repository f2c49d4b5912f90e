#pragma once
// The save of the operator's quarter row with what hangs on it: the solvency lines'
// descriptions (they follow the modality), the row, its phones and, when the region
// was edited, its municipalities of activity. One transaction: a failure anywhere
// leaves all of it as it was.
#include "entities/registration/operadora_entity.h"

#include <QString>
#include <vector>

class TKVDataSet;

// One municipality of activity.
struct TMunicipioAtuacao {
    QString id_uf;
    int id_municipio = 0;
    bool operator==(const TMunicipioAtuacao &) const = default;
};

namespace TOperadoraGravacao {

// The operator's municipalities of activity in the current quarter, ordered by state.
std::vector<TMunicipioAtuacao> CarregarMunicipios();

// Writes the current operator and quarter into the row and stores it. municipios is
// null when the region was not edited (the stored municipalities stay).
void Salvar(TOperadoraModel &model,
            const QString &modalidadeAnterior,
            TKVDataSet &telefones,
            const std::vector<TMunicipioAtuacao> *municipios);

} // namespace TOperadoraGravacao
