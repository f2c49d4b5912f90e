#pragma once
// What the windows read and write of the monthly options.
#include "monthly/period/opcao_mensal_dao.h"

class TOpcaoMensalController {
public:
    QString GetUltimaCompetencia() { return m_dao.GetUltimaCompetencia(); }
    void SetUltimaCompetencia(const QString &CompetenciaID) { m_dao.SetUltimaCompetencia(CompetenciaID); }

private:
    TOpcaoMensalDAO m_dao;
};
