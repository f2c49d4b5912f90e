#pragma once
// The sections checked against the trial balance inline: co-responsibility 2011-2012, IN 20 and account 1319, PFCDA.
#include "validation/financial/valida_secao.h"

class TValidaQuadrosDoBalancete : public TValidaSecao {
public:
    explicit TValidaQuadrosDoBalancete(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarCorresponsabilidadeBalancete();
    void ValidarIN20Conta1319();
    void ValidarComposicaoPFCDA();

private:
    void ValidarLancamentoZeradoPFCDA();
};
