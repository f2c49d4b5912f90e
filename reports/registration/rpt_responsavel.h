#pragma once
// The responsible persons of the quarter; a legal person's document prints as a
// CNPJ, anyone else's as a CPF.
#include "reports/base/rpt_diops.h"

class TRptResponsavel final : public TrptDIOPS {
public:
    TRptResponsavel();
    QString ClassName() const override { return QStringLiteral("TRptResponsavel"); }
    QString Prefixo() const override { return QStringLiteral("Responsavel"); }

protected:
    void CarregarDados() override;
};
