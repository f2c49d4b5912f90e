#pragma once
// Table Dependencia: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TDependenciaModel : public TKVTableModel {
public:
    TDependenciaModel();
    static const TKVTableDescription &Description();
};

using TDependenciaBaseDAL = TKVBaseDAL<TDependenciaModel>;
using TDependenciaBaseBLL = TKVBaseBLL<TDependenciaModel>;
