#pragma once
// Writes of one branch of the current operator and quarter together with its phones:
// each runs in one transaction, so a branch never keeps phones it no longer has.
#include "entities/registration/dependencia_entity.h"

class TKVDataSet;

namespace TDependenciaGravacao {

// Deletes the branch of that CNPJ and its phones.
void Excluir(const QString &cpfCnpj);

// Stores the branch (a new row, or the row that had cnpjAnterior) with the current
// operator and quarter, and replaces its phones with the rows of telefones. A changed
// CNPJ takes the row with it and leaves no phone under the old CNPJ. A refused write
// (a CNPJ another branch of the quarter has) raises and changes nothing.
void Salvar(TDependenciaModel &model, bool inserindo, const QString &cnpjAnterior, TKVDataSet &telefones);

} // namespace TDependenciaGravacao
