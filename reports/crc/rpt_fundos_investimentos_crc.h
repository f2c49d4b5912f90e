#pragma once
// Parcel 2 of the credit-risk capital of the quarter: the five fields of the
// investment funds with their titles, descriptions and values, on an A4 landscape page.
#include "reports/base/rpt_module.h"

class TRptFundosInvestimentosCRC final : public TRptModule {
public:
    TRptFundosInvestimentosCRC();
    QString ClassName() const override { return QStringLiteral("TRptFundosInvestimentosCRC"); }
    QString Prefixo() const override { return QStringLiteral("FundosInvestimentosCRC"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

private:
    TRptReport &frxReport;
    TKVReportTable m_campos;
};
