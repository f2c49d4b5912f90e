#pragma once
// The shareholders of the quarter by name with the operator's totals above them;
// the totals stay empty when the quarter has none.
#include "reports/base/rpt_diops.h"

class TRptAcionista final : public TrptDIOPS {
public:
    TRptAcionista();
    QString ClassName() const override { return QStringLiteral("TRptAcionista"); }
    QString Prefixo() const override { return QStringLiteral("Acionista"); }

protected:
    void CarregarDados() override;
};
