#pragma once
// Table TB_Municipio: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTB_MunicipioModel : public TKVTableModel {
public:
    TTB_MunicipioModel();
    static const TKVTableDescription &Description();
};

using TTB_MunicipioBaseDAL = TKVBaseDAL<TTB_MunicipioModel>;
using TTB_MunicipioBaseBLL = TKVBaseBLL<TTB_MunicipioModel>;
