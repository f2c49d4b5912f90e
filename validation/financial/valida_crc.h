#pragma once
// The risk-based capital sections: investment funds, credits and debits.
#include "validation/financial/valida_secao.h"

class TValidaCRC : public TValidaSecao {
public:
    explicit TValidaCRC(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarFundosInvestimentosCRC();
    void ValidarCreditosDebitosCRC();
};
