#pragma once
// Reference list of real-estate asset types named by the guarantee assets before 201504.
#include "entities/reference/tb_tipo_bem_imobiliario_base_entity.h"

class TTB_Tipo_Bem_ImobiliarioDAL : public TTB_Tipo_Bem_ImobiliarioBaseDAL {
public:
    // True when the list has a row with that id.
    bool ExistTipoBemImobiliario(int ID_Tipo_Bem_Imobiliario);
    // Description of that id; "?" when the list has no such row.
    QString GetDescricao(int ID_Tipo_Bem_Imobiliario);
};
