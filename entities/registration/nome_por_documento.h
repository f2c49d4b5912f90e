#pragma once
// The name a person or company of the quarter's registration (a shareholder, a
// controlled company, a responsible person) is kept under, looked up by its CPF/CNPJ.
#include <QString>

namespace KVNomePorDocumento {

// The nome of the current operator and quarter's row of tabela (the DAL's own fixed
// name) whose cpf_cnpj is documento; empty when there is none. The document comes
// from the edit dialog untrimmed: the cast lets a text longer than its column simply
// match nothing instead of failing in the engine.
QString Nome(const QString &tabela, const QString &documento, const QString &action);

} // namespace KVNomePorDocumento
