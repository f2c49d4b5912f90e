#pragma once
// The considerations by coverage period of the quarter: one line per coverage
// period with the four amounts of individual and of collective plans, and their sums.
#include "reports/base/rpt_diops.h"

class TRptCPPeriodoCobertura final : public TrptDIOPS {
public:
    TRptCPPeriodoCobertura();
    QString ClassName() const override { return QStringLiteral("TRptCPPeriodoCobertura"); }
    QString Prefixo() const override { return QStringLiteral("CPPeriodoCobertura"); }

protected:
    void CarregarDados() override;
};
