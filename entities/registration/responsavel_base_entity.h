#pragma once
// Table Responsavel: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TResponsavelModel : public TKVTableModel {
public:
    TResponsavelModel();
    static const TKVTableDescription &Description();
};

using TResponsavelBaseDAL = TKVBaseDAL<TResponsavelModel>;
using TResponsavelBaseBLL = TKVBaseBLL<TResponsavelModel>;
