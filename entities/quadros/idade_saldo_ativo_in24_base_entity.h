#pragma once
// Table Idade_Saldo_Ativo_IN24 (receivables by due date from 200901): its model and the
// generated data-access class.
#include "entities/model/kv_entity_base.h"

class TIdade_Saldo_Ativo_IN24Model : public TKVTableModel {
public:
    TIdade_Saldo_Ativo_IN24Model();
    static const TKVTableDescription &Description();
};

using TIdade_Saldo_Ativo_IN24BaseDAL = TKVBaseDAL<TIdade_Saldo_Ativo_IN24Model>;
