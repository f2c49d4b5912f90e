#pragma once
// Table Lucro_Prejuizo (profit-and-loss lines of a quarter): its model and the generated
// data-access class.
#include "entities/model/kv_entity_base.h"

class TLucro_PrejuizoModel : public TKVTableModel {
public:
    TLucro_PrejuizoModel();
    static const TKVTableDescription &Description();
};

using TLucro_PrejuizoBaseDAL = TKVBaseDAL<TLucro_PrejuizoModel>;
