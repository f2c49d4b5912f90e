#pragma once
// Table BalanceteTMP: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TBalanceteTMPModel : public TKVTableModel {
public:
    TBalanceteTMPModel();
    static const TKVTableDescription &Description();
};

using TBalanceteTMPBaseDAL = TKVBaseDAL<TBalanceteTMPModel>;
using TBalanceteTMPBaseBLL = TKVBaseBLL<TBalanceteTMPModel>;
