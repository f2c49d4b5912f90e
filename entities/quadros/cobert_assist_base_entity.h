#pragma once
// Table Cobert_Assist: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TCobert_AssistModel : public TKVTableModel {
public:
    TCobert_AssistModel();
    static const TKVTableDescription &Description();
};

using TCobert_AssistBaseDAL = TKVBaseDAL<TCobert_AssistModel>;
using TCobert_AssistBaseBLL = TKVBaseBLL<TCobert_AssistModel>;
