#pragma once
// Table Solvencia_Patrimonio: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TSolvencia_PatrimonioModel : public TKVTableModel {
public:
    TSolvencia_PatrimonioModel();
    static const TKVTableDescription &Description();
};

using TSolvencia_PatrimonioBaseDAL = TKVBaseDAL<TSolvencia_PatrimonioModel>;
using TSolvencia_PatrimonioBaseBLL = TKVBaseBLL<TSolvencia_PatrimonioModel>;
