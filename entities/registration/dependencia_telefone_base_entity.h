#pragma once
// Table Dependencia_Telefone: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TDependencia_TelefoneModel : public TKVTableModel {
public:
    TDependencia_TelefoneModel();
    static const TKVTableDescription &Description();
};

using TDependencia_TelefoneBaseDAL = TKVBaseDAL<TDependencia_TelefoneModel>;
using TDependencia_TelefoneBaseBLL = TKVBaseBLL<TDependencia_TelefoneModel>;
