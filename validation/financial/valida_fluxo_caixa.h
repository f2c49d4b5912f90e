#pragma once
// The cash-flow section against the trial balance and the monthly cash flow.
#include "validation/financial/valida_secao.h"

class TValidaFluxoCaixa : public TValidaSecao {
public:
    explicit TValidaFluxoCaixa(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarFluxoCaixaBalancete();
    void ValidarFluxoCaixaMensal();
};
