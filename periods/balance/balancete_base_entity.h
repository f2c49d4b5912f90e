#pragma once
// Table Balancete: its model and the generated data-access and business-rule classes.
// The trial balance is written only through the statements of TBalanceteDAL and the
// operations built on it; the generic operations exist for the callers that name them.
#include "entities/model/kv_entity_base.h"

class TBalanceteModel : public TKVTableModel {
public:
    TBalanceteModel();
    static const TKVTableDescription &Description();
};

using TBalanceteBaseDAL = TKVBaseDAL<TBalanceteModel>;
using TBalanceteBaseBLL = TKVBaseBLL<TBalanceteModel>;
