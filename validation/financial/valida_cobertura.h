#pragma once
// The assistance-coverage section against the event accounts of the trial balance.
#include "validation/financial/valida_secao.h"

class TValidaCobertura : public TValidaSecao {
public:
    explicit TValidaCobertura(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarCoberturaAssistencial();
};
