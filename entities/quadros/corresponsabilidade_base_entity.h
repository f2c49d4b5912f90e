#pragma once
// Table Corresponsabilidade: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TCorresponsabilidadeModel : public TKVTableModel {
public:
    TCorresponsabilidadeModel();
    static const TKVTableDescription &Description();
};

using TCorresponsabilidadeBaseDAL = TKVBaseDAL<TCorresponsabilidadeModel>;
using TCorresponsabilidadeBaseBLL = TKVBaseBLL<TCorresponsabilidadeModel>;
