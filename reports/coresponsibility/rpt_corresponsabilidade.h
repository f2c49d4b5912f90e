#pragma once
// The co-responsibility of the quarter: a group per type (assumed, then transferred),
// one line per counterpart and the group's total.
#include "reports/base/rpt_module.h"

class TRptCorresponsabilidade final : public TRptModule {
public:
    TRptCorresponsabilidade();
    QString ClassName() const override { return QStringLiteral("TRptCorresponsabilidade"); }
    QString Prefixo() const override { return QStringLiteral("Corresponsabilidade"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

private:
    TRptDataSet &qryLancamento;
    TRptReport &frxReport;
};
