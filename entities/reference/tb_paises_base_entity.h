#pragma once
// Table TB_Paises: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTB_PaisesModel : public TKVTableModel {
public:
    TTB_PaisesModel();
    static const TKVTableDescription &Description();
};

using TTB_PaisesBaseDAL = TKVBaseDAL<TTB_PaisesModel>;
using TTB_PaisesBaseBLL = TKVBaseBLL<TTB_PaisesModel>;
