#pragma once
// Table TB_Lucro_Prejuizo: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTB_Lucro_PrejuizoModel : public TKVTableModel {
public:
    TTB_Lucro_PrejuizoModel();
    static const TKVTableDescription &Description();
};

using TTB_Lucro_PrejuizoBaseDAL = TKVBaseDAL<TTB_Lucro_PrejuizoModel>;
using TTB_Lucro_PrejuizoBaseBLL = TKVBaseBLL<TTB_Lucro_PrejuizoModel>;
