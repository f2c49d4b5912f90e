#pragma once
// Composition of the participations in programmes or funds that pay for assistance
// expenses (parts "FCP" and "FCA") of the current operator and quarter.
#include "entities/quadros/composicao_pfcda_base_entity.h"
#include "framework/system/kv_system_currency.h"

class TComposicaoPFCDABaseDAL {};

class TComposicaoPFCDADAL : public TComposicaoPFCDABaseDAL {
public:
    // Sums over the rows of the part; 0 when there is none.
    TKVCurrency GetTotalSaldoCredor(const QString &PartFundo);
    TKVCurrency GetTotalSaldoDevedor(const QString &PartFundo);
    // True when the row belongs to the current operator and quarter and both balances
    // are empty or 0.
    bool LancamentoZerado(int ComposicaoPFCDAID);
    void ExcluirDados(const QString &PartFundo);
    // Adds a copy of every row of the part in the previous quarter, with new ids and
    // both balances 0. One transaction: a failure adds nothing.
    void CopiarDados(const QString &PartFundo);

private:
    TKVCurrency total(const QString &column, const QString &PartFundo);
};
