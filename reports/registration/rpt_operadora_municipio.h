#pragma once
// The municipalities where the operator works in the quarter, by state.
#include "reports/base/rpt_diops.h"

class TRptOperadoraMunicipio final : public TrptDIOPS {
public:
    TRptOperadoraMunicipio();
    QString ClassName() const override { return QStringLiteral("TRptOperadoraMunicipio"); }
    QString Prefixo() const override { return QStringLiteral("Muncipio_Atuacao"); }

protected:
    void CarregarDados() override;
};
