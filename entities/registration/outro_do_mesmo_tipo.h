#pragma once
// A person of the quarter's registration (an administrator, a responsible person) whose
// kind only one person may hold: who else, under another CPF/CNPJ, already holds it.
#include "entities/model/kv_entity_base.h"

#include <QString>

namespace KVOutroDoMesmoTipo {

// The first column of the first row select finds, empty when none. select binds
// :pcpf_cnpj and :ptipo (the model's cpf_cnpj and tipo, as typed) and the current
// operator and quarter (:pid_operadora, :pid_trimestre).
QString Nome(const QString &select, const TKVTableModel &model, const QString &action);

} // namespace KVOutroDoMesmoTipo
