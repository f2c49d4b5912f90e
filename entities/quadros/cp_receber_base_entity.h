#pragma once
// Table CPReceber: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TCPReceberModel : public TKVTableModel {
public:
    TCPReceberModel();
    static const TKVTableDescription &Description();
};

using TCPReceberBaseDAL = TKVBaseDAL<TCPReceberModel>;
using TCPReceberBaseBLL = TKVBaseBLL<TCPReceberModel>;
