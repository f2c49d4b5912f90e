#pragma once
// "DEMONSTRATIVO DE INTERCÂMBIO": the quarter's intercâmbio balances whose CNPJ is in
// the register, a group per direction (in descending order of its letter) with its total.
#include "reports/base/rpt_diops.h"

class TRptIntercambio final : public TrptDIOPS {
public:
    TRptIntercambio();
    QString ClassName() const override { return QStringLiteral("TRptIntercambio"); }
    QString Prefixo() const override { return QStringLiteral("Demons_Intercambio"); }

protected:
    void CarregarDados() override;
};
