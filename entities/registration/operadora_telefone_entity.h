#pragma once
// Phones of the operator in a quarter, edited in an in-memory table and replaced as a whole.
#include "entities/registration/operadora_telefone_base_entity.h"

class TKVDataSet;
class TKVMemTable;

// The phone lists of the operator, of a branch and of a representative share one
// layout (owner CNPJ/CPF, tipo, ddi, ddd, numero, ramal) and one way of saving.
namespace KVTelefoneLista {
// Appends the stored phones of the current operator and quarter with that owner
// (ordered by number) to the open memory table and moves it to its first row. The
// memory table is not emptied first. idField: the memory table's field that receives
// the stored id; empty when the id is not copied.
void Carregar(const QString &tableName,
              TKVMemTable &telefone,
              const QString &cpfCnpj,
              const QString &idField = QString());
// Replaces the owner's stored phones by the memory rows (each with a new id) in one
// transaction, joined to the caller's when one is open: on any failure the stored
// phones stay as they were and the error is raised.
void Salvar(const QString &tableName, const QString &idColumn, TKVDataSet &telefone, const QString &cpfCnpj);
} // namespace KVTelefoneLista

class TOperadora_TelefoneDAL : public TOperadora_TelefoneBaseDAL {
public:
    void CarregarOperadoraTelefone(TKVMemTable &Telefone, const QString &CNPJ);
    void SalvarOperadoraTelefone(TKVDataSet &Telefone, const QString &CNPJ);
};
