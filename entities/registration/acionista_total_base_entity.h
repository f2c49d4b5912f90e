#pragma once
// Table Acionista_Total: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TAcionista_TotalModel : public TKVTableModel {
public:
    TAcionista_TotalModel();
    static const TKVTableDescription &Description();
};

using TAcionista_TotalBaseDAL = TKVBaseDAL<TAcionista_TotalModel>;
using TAcionista_TotalBaseBLL = TKVBaseBLL<TAcionista_TotalModel>;
