#pragma once
// The IN 20 taxes of the quarter: one line per tax account of the chart in force,
// with its tax rows below it (only rows that name a tax type) and their sums, and
// the sums of every account at the end.
#include "reports/base/rpt_module.h"

class TRptIN20 final : public TRptModule {
public:
    TRptIN20();
    QString ClassName() const override { return QStringLiteral("TRptIN20"); }
    QString Prefixo() const override { return QStringLiteral("IN20"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

private:
    // The tax rows of one account, in sequence order.
    TKVReportTable tributos(const QString &conta) const;

    TRptDataSet &qryTributoConta;
    TRptDataSet &qryTributoSaldo;
    TRptReport &frxReport;
};
