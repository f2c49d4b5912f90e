#pragma once
// Table TB_Tipo_Bem_Investimento: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTB_Tipo_Bem_InvestimentoModel : public TKVTableModel {
public:
    TTB_Tipo_Bem_InvestimentoModel();
    static const TKVTableDescription &Description();
};

using TTB_Tipo_Bem_InvestimentoBaseDAL = TKVBaseDAL<TTB_Tipo_Bem_InvestimentoModel>;
using TTB_Tipo_Bem_InvestimentoBaseBLL = TKVBaseBLL<TTB_Tipo_Bem_InvestimentoModel>;
