#pragma once
// The 2018 considerations of co-responsibility: the contributions of ceded
// co-responsibility and, on a page of their own, the known events, by pre- and
// post-established price.
#include "reports/base/rpt_module.h"

class TRptContrapEvento2018 final : public TRptModule {
public:
    TRptContrapEvento2018();
    QString ClassName() const override { return QStringLiteral("TRptContrapEvento2018"); }
    QString Prefixo() const override { return QStringLiteral("ContrapEvento2018"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

private:
    TRptDataSet &qryContrapCorresp2018;
    TRptDataSet &qryContrapEvento2018;
    TRptReport &frxReport;
};
