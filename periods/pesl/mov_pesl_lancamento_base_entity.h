#pragma once
// Table MovPESLLancamento: its model and the generated data-access and business-rule
// classes. The business rule checks only the maximum lengths and sets no defaults.
#include "entities/model/kv_entity_base.h"

class TMovPESLLancamentoModel : public TKVTableModel {
public:
    TMovPESLLancamentoModel();
    static const TKVTableDescription &Description();
};

using TMovPESLLancamentoBaseDAL = TKVBaseDAL<TMovPESLLancamentoModel>;

class TMovPESLLancamentoBaseBLL : public TKVBaseBLL<TMovPESLLancamentoModel> {
public:
    void GetDefaultValues(TMovPESLLancamentoModel &) override {}
};
