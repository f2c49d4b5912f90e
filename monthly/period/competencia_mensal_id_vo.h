/*
 * Gives read access to the parts of a period id and to the neighbouring months, all computed in
 * the constructor and unchanged by the getters. The id itself is not validated.
 */
#pragma once
// A monthly period id, the registration followed by yyyymm (twelve characters), taken
// apart by position only, with the ids of the months next to it.
#include "monthly/period/competencia_mensal_vo.h"
#include "monthly/period/registro_ans_vo.h"

#include <QString>

class TCompetenciaMensalIDVO {
public:
    explicit TCompetenciaMensalIDVO(const QString &CompetenciaMensalID);
    static TCompetenciaMensalIDVO New(const QString &CompetenciaMensalID)
    {
        return TCompetenciaMensalIDVO(CompetenciaMensalID);
    }

    QString GetValue() const { return m_value; }
    QString GetAno() const { return m_competencia.GetAno(); }
    QString GetMes() const { return m_competencia.GetMes(); }
    const TRegistroAnsVO &GetRegistroAns() const { return m_registroAns; }
    const TCompetenciaMensalVO &GetCompetencia() const { return m_competencia; }
    const TCompetenciaMensalVO &GetCompetenciaAnterior() const { return m_competenciaAnterior; }
    QString GetCompetenciaPosterior() const { return m_competenciaPosterior; }
    // Without a valid month the neighbour is empty, and the result is the registration alone, so
    // check the neighbour before using this as an id.
    QString GetCompetenciaMensalIDAnterior() const { return m_registroAns.Value() + m_competenciaAnterior.Value(); }
    QString GetCompetenciaMensalIDPosterior() const { return m_registroAns.Value() + m_competenciaPosterior; }

private:
    QString m_value;
    TRegistroAnsVO m_registroAns;
    // Must stay declared before the two neighbours: members are initialised in declaration order,
    // and both are computed from this one.
    TCompetenciaMensalVO m_competencia;
    TCompetenciaMensalVO m_competenciaAnterior;
    QString m_competenciaPosterior;
};
