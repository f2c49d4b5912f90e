#pragma once
// Table Representante_Telefone: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TRepresentante_TelefoneModel : public TKVTableModel {
public:
    TRepresentante_TelefoneModel();
    static const TKVTableDescription &Description();
};

using TRepresentante_TelefoneBaseDAL = TKVBaseDAL<TRepresentante_TelefoneModel>;
using TRepresentante_TelefoneBaseBLL = TKVBaseBLL<TRepresentante_TelefoneModel>;
