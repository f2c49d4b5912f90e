#pragma once
// Parcel 1 of the credit-risk capital of the quarter: one line per counterpart with
// its nine amounts, on an A4 landscape page.
#include "reports/base/rpt_diops.h"

class TRptCreditosDebitosCRC final : public TrptDIOPS {
public:
    TRptCreditosDebitosCRC();
    QString ClassName() const override { return QStringLiteral("TRptCreditosDebitosCRC"); }
    QString Prefixo() const override { return QStringLiteral("CreditosDebitosCRC"); }

protected:
    void CarregarDados() override;
};
