#pragma once
// Table CPRepassar: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TCPRepassarModel : public TKVTableModel {
public:
    TCPRepassarModel();
    static const TKVTableDescription &Description();
};

using TCPRepassarBaseDAL = TKVBaseDAL<TCPRepassarModel>;
using TCPRepassarBaseBLL = TKVBaseBLL<TCPRepassarModel>;
