#pragma once
// The contract sections: stipulated contracts and the grouping of contracts.
#include "validation/financial/valida_secao.h"

class TValidaContratos : public TValidaSecao {
public:
    explicit TValidaContratos(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarContratoEstipulado();
    void ValidarAgrupamentoContratos();

private:
    // The final balances of a code whose seventh character "X" stands for any digit.
    TKVCurrency saldoPadraoSetimoDigito(const QString &Padrao) const;
};
