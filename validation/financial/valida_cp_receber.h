#pragma once
// The premiums-receivable section of the 2016 layout.
#include "validation/financial/valida_secao.h"

class TValidaContraprestacaoReceber : public TValidaSecao {
public:
    explicit TValidaContraprestacaoReceber(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarContraprestacaoReceber();
};
