#pragma once
// One validation run of a monthly period in three steps, reported to its observers:
// the period's validation row replaced and its information loaded, the trial-balance
// rules, the cash-flow rules; the counts are written at the end. A database error
// ends the run: the row keeps zero counts and the findings written so far.
#include "framework/files/kv_patterns.h"
#include "monthly/validation/valida_mensal_core_service.h"

#include <QString>

class TValidaCompetenciaMensalService : public TSubject {
public:
    void Validar(const QString &CompetenciaMensalID);

    const TValidaMensalCoreService &ValidaCore() const { return m_validaCore; }

private:
    void executar(const QString &CompetenciaMensalID);
    void notificar(int global, const QString &texto);

    TValidaMensalCoreService m_validaCore;
};
