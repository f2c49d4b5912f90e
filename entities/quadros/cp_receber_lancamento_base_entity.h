#pragma once
// Table CPReceberLancamento: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TCPReceberLancamentoModel : public TKVTableModel {
public:
    TCPReceberLancamentoModel();
    static const TKVTableDescription &Description();
};

using TCPReceberLancamentoBaseDAL = TKVBaseDAL<TCPReceberLancamentoModel>;
using TCPReceberLancamentoBaseBLL = TKVBaseBLL<TCPReceberLancamentoModel>;
