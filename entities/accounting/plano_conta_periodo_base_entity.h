#pragma once
// Table PlanoContaPeriodo: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TPlanoContaPeriodoModel : public TKVTableModel {
public:
    TPlanoContaPeriodoModel();
    static const TKVTableDescription &Description();
};

using TPlanoContaPeriodoBaseDAL = TKVBaseDAL<TPlanoContaPeriodoModel>;
using TPlanoContaPeriodoBaseBLL = TKVBaseBLL<TPlanoContaPeriodoModel>;
