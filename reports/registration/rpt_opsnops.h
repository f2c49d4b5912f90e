#pragma once
// The reference list of operators and non-operators: document, registration, name
// and whether it is an operator registered with the regulator.
#include "reports/base/rpt_diops.h"

class TRptOPSNOPS final : public TrptDIOPS {
public:
    TRptOPSNOPS();
    QString ClassName() const override { return QStringLiteral("TRptOPSNOPS"); }
    QString Prefixo() const override { return QStringLiteral("OPS_Nao_OPS"); }

protected:
    void CarregarDados() override;
};
