#pragma once
// Co-responsibility balances assumed from ("A") or transferred to ("T") other
// operators (Corresponsabilidade).
#include "entities/quadros/corresponsabilidade_base_entity.h"
#include "framework/system/kv_system_currency.h"

class TCorresponsabilidadeDAL : public TCorresponsabilidadeBaseDAL {
public:
    // Balance of the current operator and quarter for that counterpart and kind; 0 when none.
    TKVCurrency GetSaldotCorresponsabilidade(const QString &OperadoraANS, const QString &Tipo);
};

class TCorresponsabilidadeBLL : public TCorresponsabilidadeBaseBLL {
public:
    // The balance's rules; replaces the generated checks and adds to the list as it is.
    bool IsValid(TCorresponsabilidadeModel &model, bool isInserting) override;
};

using TCorresponsabilidade =
    TKVEntityFacade<TCorresponsabilidadeModel, TCorresponsabilidadeDAL, TCorresponsabilidadeBLL>;
