#pragma once
// Table Ativo_Investimento: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TAtivo_InvestimentoModel : public TKVTableModel {
public:
    TAtivo_InvestimentoModel();
    static const TKVTableDescription &Description();
};

using TAtivo_InvestimentoBaseDAL = TKVBaseDAL<TAtivo_InvestimentoModel>;
using TAtivo_InvestimentoBaseBLL = TKVBaseBLL<TAtivo_InvestimentoModel>;
