#pragma once
// Table Fluxo_Caixa: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TFluxo_CaixaModel : public TKVTableModel {
public:
    TFluxo_CaixaModel();
    static const TKVTableDescription &Description();
};

using TFluxo_CaixaBaseDAL = TKVBaseDAL<TFluxo_CaixaModel>;
using TFluxo_CaixaBaseBLL = TKVBaseBLL<TFluxo_CaixaModel>;
