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

    QString GetValue() const { return FValue; }
    QString GetAno() const { return FCompetencia.GetAno(); }
    QString GetMes() const { return FCompetencia.GetMes(); }
    const TRegistroAnsVO &GetRegistroAns() const { return FRegistroAns; }
    const TCompetenciaMensalVO &GetCompetencia() const { return FCompetencia; }
    const TCompetenciaMensalVO &GetCompetenciaAnterior() const { return FCompetenciaAnterior; }
    QString GetCompetenciaPosterior() const { return FCompetenciaPosterior; }
    QString GetCompetenciaMensalIDAnterior() const { return FRegistroAns.Value() + FCompetenciaAnterior.Value(); }
    QString GetCompetenciaMensalIDPosterior() const { return FRegistroAns.Value() + FCompetenciaPosterior; }

private:
    QString FValue;
    TRegistroAnsVO FRegistroAns;
    TCompetenciaMensalVO FCompetencia;
    TCompetenciaMensalVO FCompetenciaAnterior;
    QString FCompetenciaPosterior;
};
