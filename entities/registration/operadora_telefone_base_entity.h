#pragma once
// Table Operadora_Telefone: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TOperadora_TelefoneModel : public TKVTableModel {
public:
    TOperadora_TelefoneModel();
    static const TKVTableDescription &Description();
};

using TOperadora_TelefoneBaseDAL = TKVBaseDAL<TOperadora_TelefoneModel>;
using TOperadora_TelefoneBaseBLL = TKVBaseBLL<TOperadora_TelefoneModel>;
