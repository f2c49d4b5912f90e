#pragma once
// Table PlanoContaEstrutura: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TPlanoContaEstruturaModel : public TKVTableModel {
public:
    TPlanoContaEstruturaModel();
    static const TKVTableDescription &Description();
};

using TPlanoContaEstruturaBaseDAL = TKVBaseDAL<TPlanoContaEstruturaModel>;
using TPlanoContaEstruturaBaseBLL = TKVBaseBLL<TPlanoContaEstruturaModel>;
