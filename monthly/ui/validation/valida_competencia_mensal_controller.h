#pragma once
// What the monthly validation window asks for: deleting the period's stored
// validation, a run under the progress window, and the printed findings.
#include "monthly/validation/valida_dao.h"

#include <QString>

class TValidaCompetenciaMensalController {
public:
    bool Delete(const QString &CompetenciaMensalId);
    // The run, with the other windows disabled while the progress window shows it;
    // a database error reaches the caller once the progress window is gone.
    void ValidarCompetencia(const QString &CompetenciaMensalId);
    // Tipo: blank for every finding, "E" or "A".
    void ValidarReportView(const QString &Tipo);
    TValidaEntity Get(const QString &CompetenciaMensalId) { return m_validaMensalDAO.Get(CompetenciaMensalId); }

private:
    TValidaDAO m_validaMensalDAO;
};
