#pragma once
// Table Contrato_Estipulado: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TContrato_EstipuladoModel : public TKVTableModel {
public:
    TContrato_EstipuladoModel();
    static const TKVTableDescription &Description();
};

using TContrato_EstipuladoBaseDAL = TKVBaseDAL<TContrato_EstipuladoModel>;
using TContrato_EstipuladoBaseBLL = TKVBaseBLL<TContrato_EstipuladoModel>;
