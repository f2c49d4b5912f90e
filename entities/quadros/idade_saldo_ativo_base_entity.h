#pragma once
// Table Idade_Saldo_Ativo (receivables by due date up to 200804): its model, the column
// descriptions of the window of that generation.
#include "entities/model/kv_entity_base.h"

class TIdade_Saldo_AtivoModel : public TKVTableModel {
public:
    TIdade_Saldo_AtivoModel();
    static const TKVTableDescription &Description();
};
