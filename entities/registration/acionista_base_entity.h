#pragma once
// Table Acionista: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TAcionistaModel : public TKVTableModel {
public:
    TAcionistaModel();
    static const TKVTableDescription &Description();
};

using TAcionistaBaseDAL = TKVBaseDAL<TAcionistaModel>;
using TAcionistaBaseBLL = TKVBaseBLL<TAcionistaModel>;
