#pragma once
// The IN 20 clean-up: discrimination rows without their account.
#include "validation/financial/valida_secao.h"

class TValidaTributoSaldo : public TValidaSecao {
public:
    explicit TValidaTributoSaldo(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ExcluirTributoSaldoSemConta();
};
