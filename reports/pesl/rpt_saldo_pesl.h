#pragma once
// The PESL balance by maturity of the quarter: the contracts with pre-established
// price and, on a page of its own, those with post-established price, each with the
// sums of its three value columns.
#include "reports/base/rpt_diops.h"

class TRptSaldoPESL final : public TrptDIOPS {
public:
    TRptSaldoPESL();
    QString ClassName() const override { return QStringLiteral("TRptSaldoPESL"); }
    QString Prefixo() const override { return QStringLiteral("saldo_pesl"); }

protected:
    void CarregarDados() override;

private:
    TRptDataSet &qryPre;
    TRptDataSet &qryPos;
};
