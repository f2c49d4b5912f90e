#pragma once
// Table Opcao: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TOpcaoModel : public TKVTableModel {
public:
    TOpcaoModel();
    static const TKVTableDescription &Description();
};

using TOpcaoBaseDAL = TKVBaseDAL<TOpcaoModel>;
using TOpcaoBaseBLL = TKVBaseBLL<TOpcaoModel>;
