#pragma once
// Table QuadroAnalitico: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TQuadroAnaliticoModel : public TKVTableModel {
public:
    TQuadroAnaliticoModel();
    static const TKVTableDescription &Description();
};

using TQuadroAnaliticoBaseDAL = TKVBaseDAL<TQuadroAnaliticoModel>;
using TQuadroAnaliticoBaseBLL = TKVBaseBLL<TQuadroAnaliticoModel>;
