#pragma once
// Table De_Para: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TDe_ParaModel : public TKVTableModel {
public:
    TDe_ParaModel();
    static const TKVTableDescription &Description();
};

using TDe_ParaBaseDAL = TKVBaseDAL<TDe_ParaModel>;
using TDe_ParaBaseBLL = TKVBaseBLL<TDe_ParaModel>;
