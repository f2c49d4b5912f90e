#pragma once
// The operator's investment guarantee assets of a quarter (Ativo_Investimento).
#include "entities/quadros/ativo_investimento_base_entity.h"
#include "framework/system/kv_system_currency.h"

#include <QStringList>

class TAtivo_InvestimentoDAL : public TAtivo_InvestimentoBaseDAL {
public:
    // Deletes every asset of that operator and quarter; a refused delete raises.
    void ExcluirTodos(const QString &OperadoraID, const QString &TrimestreID);
    // True when another row (another Ativo_InvestimentoID) of the model's operator and
    // quarter has the same asset code and custody.
    bool JaExiste(const TAtivo_InvestimentoModel &Model);
};

class TAtivo_InvestimentoBLL : public TAtivo_InvestimentoBaseBLL {
public:
    // The asset's rules by the current quarter; replaces the generated checks and
    // clears the list first.
    bool IsValid(TAtivo_InvestimentoModel &Model, bool isInserting) override;
    // Upper-cased, every character is A-Z, 0-9, "." or "_" (true for an empty text).
    bool ValidaCodigoAtivo(const QString &CodigoAtivo);
    // True when the book value is 0 or equals the calculated one (both in cents);
    // otherwise adds a warning with both values and returns false.
    bool ValidarValorCalculado(const TKVCurrency &valor, const TKVCurrency &valorCalculado);
    // Appends the custody systems ("C" or empty) and then "OUTROS" ("O" or empty).
    void CarregarListaCustodia(QStringList &sl, const QString &TipoCustodia);
};

using TAtivo_Investimento = TKVEntityFacade<TAtivo_InvestimentoModel, TAtivo_InvestimentoDAL, TAtivo_InvestimentoBLL>;
