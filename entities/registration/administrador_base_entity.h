#pragma once
// Table Administrador: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TAdministradorModel : public TKVTableModel {
public:
    TAdministradorModel();
    static const TKVTableDescription &Description();
};

using TAdministradorBaseDAL = TKVBaseDAL<TAdministradorModel>;
using TAdministradorBaseBLL = TKVBaseBLL<TAdministradorModel>;
