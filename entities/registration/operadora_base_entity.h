#pragma once
// Table Operadora: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TOperadoraModel : public TKVTableModel {
public:
    TOperadoraModel();
    static const TKVTableDescription &Description();
};

using TOperadoraBaseDAL = TKVBaseDAL<TOperadoraModel>;
using TOperadoraBaseBLL = TKVBaseBLL<TOperadoraModel>;
