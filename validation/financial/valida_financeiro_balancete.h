#pragma once
// The trial balance on its own, against the chart of the period and the previous quarter.
#include "validation/financial/valida_secao.h"

class TValidaBalancete : public TValidaSecao {
public:
    explicit TValidaBalancete(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarContasSemMovimento();
    void ValidarIN09xIN24();
    void ValidarSinaisPlanoContas();
    void AvisarMudancaPlano();
    void ValidarTrimestreAnterior();
    void ValidarEquacaoBalancete();
    void ValidarGrupos3e4Positivos();
    void ValidarSubniveisResultado();
    void ValidarResultadoPeriodo();
    void ValidarContasCompensacao();
    void ValidarGrupo46151900();
    void passoGruposBalancete() { ValidarGruposBalancete(); }

private:
    bool ValidarGruposBalancete();
};
