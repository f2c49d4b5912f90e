#pragma once
// Reference list of investment asset types (the schema updater adds the row 0).
#include "entities/reference/tb_tipo_bem_investimento_base_entity.h"

class TTB_Tipo_Bem_InvestimentoDAL : public TTB_Tipo_Bem_InvestimentoBaseDAL {
public:
    // True when the list has a row with that id.
    bool ExistsID(int ID_Tipo_Bem_Investimento);
    // Description of that id; "?" when the list has no such row.
    QString GetDescricao(int ID_Tipo_Bem_Investimento);
    // True when the list has that type with its description: neither the row 0 nor a
    // code kept without a description while the list was missing.
    bool TemTipo(int ID_Tipo_Bem_Investimento);
    // True when the list holds a type besides the row 0 every database has (codes kept
    // without a description while the list was missing aside).
    bool ExisteAlemDoZero();
};
