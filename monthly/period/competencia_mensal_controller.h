/*
 * Passes each call unchanged to the one data access object it owns, adding no check and keeping no
 * other state. Its answers and errors are therefore those of that object.
 */
#pragma once
// The facade through which the windows read the monthly periods.
#include "monthly/period/competencia_mensal_dao.h"

class TCompetenciaMensalController {
public:
    TCompetenciaMensalEntity GetById(const QString &CompetenciaMensalID) { return m_dao.GetById(CompetenciaMensalID); }
    bool DeleteById(const QString &CompetenciaMensalID) { return m_dao.DeleteById(CompetenciaMensalID); }
    int GetQuantidadeCompetenciasCadastradas() { return m_dao.GetQuantidadeCompetenciasCadastradas(); }
    bool Exists(const QString &CompetenciaID) { return m_dao.Exists(CompetenciaID); }
    // The two parts are joined into the period id further down, so they must be given without
    // separators.
    bool Exists(const QString &Registro_Ans, const QString &Competencia)
    {
        return m_dao.Exists(Registro_Ans, Competencia);
    }
    bool EAdministradora(const QString &CompetenciaMensalID) { return m_dao.EAdministradora(CompetenciaMensalID); }
    bool ECooperativa(const QString &CompetenciaMensalID) { return m_dao.ECooperativa(CompetenciaMensalID); }

private:
    TCompetenciaMensalDAO m_dao;
};
