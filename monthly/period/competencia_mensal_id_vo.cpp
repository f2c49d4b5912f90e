#include "monthly/period/competencia_mensal_id_vo.h"

#include "framework/period/competencia.h"

namespace {

// The month arithmetic needs a whole yyyymm; a shorter id has no neighbours.
QString vizinho(const QString &competencia, bool anterior)
{
    if (!TCompetenciaMensal::Validar(competencia))
        return {};
    return anterior ? TCompetenciaMensal::GetAnterior(competencia) : TCompetenciaMensal::GetProximo(competencia);
}

} // namespace

TCompetenciaMensalIDVO::TCompetenciaMensalIDVO(const QString &CompetenciaMensalID)
    : FValue(CompetenciaMensalID), FRegistroAns(CompetenciaMensalID.mid(0, 6)),
      FCompetencia(CompetenciaMensalID.mid(6, 6)), FCompetenciaAnterior(vizinho(FCompetencia.Value(), true)),
      FCompetenciaPosterior(vizinho(FCompetencia.Value(), false))
{
}
