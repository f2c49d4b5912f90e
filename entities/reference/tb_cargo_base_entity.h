#pragma once
// Table TB_Cargo: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTB_CargoModel : public TKVTableModel {
public:
    TTB_CargoModel();
    static const TKVTableDescription &Description();
};

using TTB_CargoBaseDAL = TKVBaseDAL<TTB_CargoModel>;
using TTB_CargoBaseBLL = TKVBaseBLL<TTB_CargoModel>;
