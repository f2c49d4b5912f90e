#pragma once
// The six additional figures of the standard capital model of the quarter, on an A4
// landscape page.
#include "reports/base/rpt_module.h"

class TRptModeloPadraoCapital final : public TRptModule {
public:
    TRptModeloPadraoCapital();
    QString ClassName() const override { return QStringLiteral("TRptModeloPadraoCapital"); }
    QString Prefixo() const override { return QStringLiteral("ModeloPadraoCapital"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

private:
    TRptReport &frxReport;
    TKVReportTable m_itens;
};
