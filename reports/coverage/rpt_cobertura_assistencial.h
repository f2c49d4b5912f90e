#pragma once
// Assistance coverage of the quarters before 2016: one block per medical and
// hospital row, then one per dental row, leaving out the rows whose total is 0.
#include "reports/base/rpt_module.h"

class TRptCoberturaAssistencial final : public TRptModule {
public:
    TRptCoberturaAssistencial();
    QString ClassName() const override { return QStringLiteral("TRptCoberturaAssistencial"); }
    QString Prefixo() const override { return QStringLiteral("Cobert_Assistencial"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

private:
    TRptDataSet &qryCobertAssist;
    TRptDataSet &qryCobertAssistOdontologica;
    TRptReport &frxReport;
};
