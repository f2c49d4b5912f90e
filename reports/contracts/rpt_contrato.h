#pragma once
// "Contratos Administrados": the quarter's administered contracts, a group per type
// (stipulated, then not stipulated) with the sums of lives and amounts.
#include "reports/base/rpt_diops.h"

class TRptContrato final : public TrptDIOPS {
public:
    TRptContrato();
    QString ClassName() const override { return QStringLiteral("TRptContrato"); }
    QString Prefixo() const override { return QStringLiteral("contrato_administrado"); }

protected:
    void CarregarDados() override;
};
