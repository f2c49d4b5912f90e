#pragma once
// "CONTRATOS ESTIPULADOS": the quarter's stipulated contracts with registered
// counterparts, one line each, and the total billing.
#include "reports/base/rpt_diops.h"

class TRptContratoEstipulado final : public TrptDIOPS {
public:
    TRptContratoEstipulado();
    QString ClassName() const override { return QStringLiteral("TRptContratoEstipulado"); }
    QString Prefixo() const override { return QStringLiteral("Contr_Estipulado"); }

protected:
    void CarregarDados() override;
};
