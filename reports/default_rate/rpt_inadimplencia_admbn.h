#pragma once
// The benefit administrator's default rate of the quarter: the answer on its own
// methodology and the percentage found.
#include "reports/base/rpt_diops.h"

class TRptInadimplenciaAdmbn final : public TrptDIOPS {
public:
    TRptInadimplenciaAdmbn();
    QString ClassName() const override { return QStringLiteral("TRptInadimplenciaAdmbn"); }
    QString Prefixo() const override { return QStringLiteral("Inadimplencia_admbn"); }

    // "Sim" or "Não" from the quarter's row; empty without one.
    const QString &varMetodologia_propria() const { return m_metodologiaPropria; }

protected:
    void CarregarDados() override;

private:
    QString m_metodologiaPropria;
};
