#pragma once
// The administrators of the quarter by name: CPF, foreign flag as "Sim" or "Não",
// position and mandate (no final date when none was given).
#include "reports/base/rpt_diops.h"

class TRptAdministrador final : public TrptDIOPS {
public:
    TRptAdministrador();
    QString ClassName() const override { return QStringLiteral("TRptAdministrador"); }
    QString Prefixo() const override { return QStringLiteral("Administrador"); }

protected:
    void CarregarDados() override;
};
