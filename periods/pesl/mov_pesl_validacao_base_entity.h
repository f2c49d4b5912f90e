#pragma once
// Table MovPESLValidacao: its model and the generated data-access class. The model
// carries the key, the operator, the coverage and the two payment switches; the
// columns Modalidade and OutrasRecCop are read and written by SQL only.
#include "entities/model/kv_entity_base.h"

class TMovPESLValidacaoModel : public TKVTableModel {
public:
    TMovPESLValidacaoModel();
    static const TKVTableDescription &Description();
};

using TMovPESLValidacaoBaseDAL = TKVBaseDAL<TMovPESLValidacaoModel>;
using TMovPESLValidacaoBaseBLL = TKVBaseBLL<TMovPESLValidacaoModel>;
