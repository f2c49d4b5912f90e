#pragma once
// The quarterly cash-flow statement (Fluxo_Caixa): section totals, signs of the
// lines, the quarter from its months and the renumbering to the 2016 layout.
#include "entities/quadros/fluxo_caixa_base_entity.h"
#include "framework/system/kv_system_currency.h"

class TFluxo_CaixaDAL : public TFluxo_CaixaBaseDAL {
public:
    // Each section header (A00, B00, C00) gets the sum of valor of its lines
    // (letter + "01" to letter + "99"); T00 gets the sum of the three sections.
    void RecalcularTotais(const QString &OperadoraID, const QString &Trimestre);
    // The same for Valor_Mes1, Valor_Mes2 and Valor_Mes3.
    void RecalcularTotaisMensais(const QString &OperadoraID, const QString &Trimestre);
    // Current operator and quarter: true when the monthly values do not add up to 0.
    bool GetSomaTotalDosMensal();
    // Forces the sign of valor on every line of the quarter (monthly values unchanged).
    void carregarFluxocaixaETrocarSinal(const QString &id_operadora, const QString &Trimestre);
    // Lines of every quarter from 201601 take the sequence of their identifier in
    // the 2016 layout; identifiers without a 2016 line keep theirs.
    void AtualizarSequencia2016();
};

class TFluxo_CaixaBLL : public TFluxo_CaixaBaseBLL {
public:
    // The value with the sign the description demands ("(-)" anywhere: outflow,
    // otherwise inflow), rounded to two decimals (halves to even).
    static TKVCurrency TrocarSinalPelaDescricao(const QString &descricao, const TKVCurrency &valor);
    // Current operator and quarter: every line's valor becomes the sum of its months.
    void TotalizarPelosMensais();
};
