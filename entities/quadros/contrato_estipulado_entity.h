#pragma once
// Stipulated contracts with other operators (Contrato_Estipulado, quarters 201201 to 202104).
#include "entities/quadros/contrato_estipulado_base_entity.h"
#include "framework/system/kv_system_currency.h"

class TContrato_EstipuladoDAL : public TContrato_EstipuladoBaseDAL {
public:
    // Total of the current operator and quarter's row for that counterpart; 0 when none.
    TKVCurrency GetTotalContratoEstipulado(const QString &OperadoraANS);
};

class TContrato_EstipuladoBLL : public TContrato_EstipuladoBaseBLL {
public:
    // The contract's rules; replaces the generated checks and adds to the list as it is.
    bool IsValid(TContrato_EstipuladoModel &model, bool isInserting) override;
};

using TContrato_Estipulado =
    TKVEntityFacade<TContrato_EstipuladoModel, TContrato_EstipuladoDAL, TContrato_EstipuladoBLL>;
