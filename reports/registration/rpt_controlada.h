#pragma once
// The controlled companies of the quarter with their CNPJ, link and shares.
#include "reports/base/rpt_diops.h"

class TRptControlada final : public TrptDIOPS {
public:
    TRptControlada();
    QString ClassName() const override { return QStringLiteral("TRptControlada"); }
    QString Prefixo() const override { return QStringLiteral("Controlada"); }

protected:
    void CarregarDados() override;
};
