#pragma once
// Table Segregacao_Beneficiario: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TSegregacao_BeneficiarioModel : public TKVTableModel {
public:
    TSegregacao_BeneficiarioModel();
    static const TKVTableDescription &Description();
};

using TSegregacao_BeneficiarioBaseDAL = TKVBaseDAL<TSegregacao_BeneficiarioModel>;
using TSegregacao_BeneficiarioBaseBLL = TKVBaseBLL<TSegregacao_BeneficiarioModel>;
