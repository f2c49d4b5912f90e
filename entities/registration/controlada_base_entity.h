#pragma once
// Table Controlada: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TControladaModel : public TKVTableModel {
public:
    TControladaModel();
    static const TKVTableDescription &Description();
};

using TControladaBaseDAL = TKVBaseDAL<TControladaModel>;
using TControladaBaseBLL = TKVBaseBLL<TControladaModel>;
