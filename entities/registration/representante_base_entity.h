#pragma once
// Table Representante: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TRepresentanteModel : public TKVTableModel {
public:
    TRepresentanteModel();
    static const TKVTableDescription &Description();
};

using TRepresentanteBaseDAL = TKVBaseDAL<TRepresentanteModel>;
using TRepresentanteBaseBLL = TKVBaseBLL<TRepresentanteModel>;
