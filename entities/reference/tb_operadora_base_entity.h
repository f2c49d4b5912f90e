#pragma once
// Table TB_Operadora: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTB_OperadoraModel : public TKVTableModel {
public:
    TTB_OperadoraModel();
    static const TKVTableDescription &Description();
};

using TTB_OperadoraBaseDAL = TKVBaseDAL<TTB_OperadoraModel>;
using TTB_OperadoraBaseBLL = TKVBaseBLL<TTB_OperadoraModel>;
