#pragma once
// Table TB_Tipo_Bem_Imobiliario: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTB_Tipo_Bem_ImobiliarioModel : public TKVTableModel {
public:
    TTB_Tipo_Bem_ImobiliarioModel();
    static const TKVTableDescription &Description();
};

using TTB_Tipo_Bem_ImobiliarioBaseDAL = TKVBaseDAL<TTB_Tipo_Bem_ImobiliarioModel>;
using TTB_Tipo_Bem_ImobiliarioBaseBLL = TKVBaseBLL<TTB_Tipo_Bem_ImobiliarioModel>;
