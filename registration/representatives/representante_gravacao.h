#pragma once
// The representatives of the current operator and quarter with the phones of their
// CPF. The phones belong to the CPF, whatever the role: saving replaces them for
// every role of that person, and they go with the last row of the CPF.
#include "entities/registration/representante_entity.h"

class TKVDataSet;

namespace TRepresentanteGravacao {

// Stores the representative and replaces the phones of its CPF; one transaction. An
// edited row whose role changed (tipoAnterior) moves to the new role.
void Salvar(TRepresentanteModel &model, bool inserindo, const QString &tipoAnterior, TKVDataSet &telefones);

// Deletes the representative of that CPF and role; the CPF's phones go too when no
// other row of the CPF remains in the quarter. One transaction.
void Excluir(const QString &cpf, const QString &tipoRepresentante);

} // namespace TRepresentanteGravacao
