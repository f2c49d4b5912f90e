#pragma once
// Table Tributo_Conta: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTributo_ContaModel : public TKVTableModel {
public:
    TTributo_ContaModel();
    static const TKVTableDescription &Description();
};

using TTributo_ContaBaseDAL = TKVBaseDAL<TTributo_ContaModel>;
using TTributo_ContaBaseBLL = TKVBaseBLL<TTributo_ContaModel>;
