#pragma once
// The PESL segregation of the quarter: the beneficiaries at the end of the previous
// year, the claims notified within the window of days they decide and earlier, and
// the total; from 201801 for the own and the assumed co-responsibility portfolio
// side by side with their total.
#include "reports/base/rpt_diops.h"

class TRptSegregacaoPESL final : public TrptDIOPS {
public:
    TRptSegregacaoPESL();
    QString ClassName() const override { return QStringLiteral("TRptSegregacaoPESL"); }
    QString Prefixo() const override { return QStringLiteral("Segre_PESL"); }

protected:
    void CarregarDados() override;
};
