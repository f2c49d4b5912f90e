#pragma once
// Table Ativo_Imobiliario: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TAtivo_ImobiliarioModel : public TKVTableModel {
public:
    TAtivo_ImobiliarioModel();
    static const TKVTableDescription &Description();
};

using TAtivo_ImobiliarioBaseDAL = TKVBaseDAL<TAtivo_ImobiliarioModel>;
using TAtivo_ImobiliarioBaseBLL = TKVBaseBLL<TAtivo_ImobiliarioModel>;
