#pragma once
// The guarantee-asset sections and their totals against the trial balance.
#include "validation/financial/valida_secao.h"

class TValidaAtivosGarantidores : public TValidaSecao {
public:
    explicit TValidaAtivosGarantidores(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarAtivoImobiliario();
    void ValidarAtivoInvestimento();
    void ValidarSaldosAtivosGarantidores();

private:
    TKVCurrency GetTotalAtivoInvestimento();
    TKVCurrency GetTotalAtivoImobiliario();
};
