/*
 * Splits a period id by position and works out the months on either side once, at construction.
 */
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

// For "123456202401" the parts are "123456" and "202401", with neighbours 202312 and 202402. An id
// that is too short raises nothing here; its parts come out short or empty.
TCompetenciaMensalIDVO::TCompetenciaMensalIDVO(const QString &CompetenciaMensalID)
    : m_value(CompetenciaMensalID), m_registroAns(CompetenciaMensalID.mid(0, 6)),
      m_competencia(CompetenciaMensalID.mid(6, 6)), m_competenciaAnterior(vizinho(m_competencia.Value(), true)),
      m_competenciaPosterior(vizinho(m_competencia.Value(), false))
{
}
