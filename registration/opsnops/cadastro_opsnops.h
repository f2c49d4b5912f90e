#pragma once
// The register of operators and non-operators (TB_Operadora), one list for the whole
// database: its duplicate rules and its writes by the register's own number
// (TB_OPERADORAID), which also tells apart institutions without an ANS registration.
#include "entities/reference/tb_operadora_entity.h"
#include "framework/data/kv_data_query.h"

#include <QString>

class TKVAlertList;

namespace CadastroOPSNOPS {

// The checks of the dialog's OK, in order. Inserting: a registration held by another
// entry, then (only when that passed) a CNPJ held by another entry. Editing: a changed
// registration held by another entry. Then the entry's own rules.
void Validar(const TTB_OperadoraModel &model, bool inserindo, const QString &registroAnterior, TKVAlertList &alertas);
// A leaving registration: its integer value with six digits, zeros on the left (0 when
// it is no number); a blank one stays blank.
QString NormalizarRegistro(const QString &registro);
// The part of the name before its first blank; nothing for a one-word name.
QString NomeFantasiaSugerido(const QString &nome);

// Writes a new entry (the database numbers it) and returns its number, or rewrites the
// entry of that number.
int Gravar(const TTB_OperadoraModel &model, int chave = -1);
void Excluir(int chave);

// Every entry, in the order the database returns it, with operadoraans "Sim" or "Não".
TKVQueryPtr Lista();

} // namespace CadastroOPSNOPS
