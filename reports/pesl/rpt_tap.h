#pragma once
// The liability adequacy test of the quarter on an A4 landscape page: one line per
// contract grouping with its assumptions, the yes/no columns as "Sim" or "Não".
#include "reports/base/rpt_module.h"

class TRptTAP final : public TRptModule {
public:
    TRptTAP();
    QString ClassName() const override { return QStringLiteral("TRptTAP"); }
    QString Prefixo() const override { return QStringLiteral("TAP"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

private:
    TRptDataSet &qryMain;
    TRptReport &frxReport;
};
