#pragma once
// The administrators of the current operator and quarter: a new one takes the next
// AdministradorID.
#include "entities/registration/administrador_entity.h"

namespace TAdministradorGravacao {

void Salvar(TAdministradorModel &model, bool inserindo);
void Excluir(int administradorID);

} // namespace TAdministradorGravacao
