/*
 * Offers two independent checks; the private readers fetch single facts for them and leave their
 * results in no field.
 */
#pragma once
// The profit-and-loss and solvency sections.
#include "validation/financial/valida_secao.h"

class TValidaLucroSolvencia : public TValidaSecao {
public:
    explicit TValidaLucroSolvencia(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarLucroPrejuizo();
    void ValidarSolvencia();

private:
    TKVCurrency GetTotalLucroPrejuizo();
    TKVCurrency GetVariacaoConta256();
    bool ControladaCongenere(const QString &Cnpj);
};
