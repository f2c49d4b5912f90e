/*
 * Declares a section check with two separate entry points, both built on the context passed to the
 * base class.
 */
#pragma once
// The claims-provision segregation sections.
#include "validation/financial/valida_secao.h"

class TValidaSegregacaoPESL : public TValidaSecao {
public:
    explicit TValidaSegregacaoPESL(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarSegregacaoPESL();
    void ValidarSaldoSegregacaoPESL();

private:
    int ObterQuantidadeBeneficiarios();
};
