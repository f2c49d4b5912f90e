#pragma once
// Table TB_FluxoCaixa: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTB_FluxoCaixaModel : public TKVTableModel {
public:
    TTB_FluxoCaixaModel();
    static const TKVTableDescription &Description();
};

using TTB_FluxoCaixaBaseDAL = TKVBaseDAL<TTB_FluxoCaixaModel>;
using TTB_FluxoCaixaBaseBLL = TKVBaseBLL<TTB_FluxoCaixaModel>;
