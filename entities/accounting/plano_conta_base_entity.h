#pragma once
// Table PlanoConta: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TPlanoContaModel : public TKVTableModel {
public:
    TPlanoContaModel();
    static const TKVTableDescription &Description();
};

using TPlanoContaBaseDAL = TKVBaseDAL<TPlanoContaModel>;
using TPlanoContaBaseBLL = TKVBaseBLL<TPlanoContaModel>;
