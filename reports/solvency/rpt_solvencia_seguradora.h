#pragma once
// The insurer's solvency quadro of the quarter, laid out as the operator's; a
// participation whose CNPJ is not a controlled company of the quarter prints "?"
// for its name.
#include "reports/base/rpt_module.h"

class TRptSolvenciaSeguradora final : public TRptModule {
public:
    TRptSolvenciaSeguradora();
    QString ClassName() const override { return QStringLiteral("TRptSolvenciaSeguradora"); }
    QString Prefixo() const override { return QStringLiteral("Solvencia"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

private:
    TRptDataSet &qryPatrimonio;
    TRptDataSet &qryParticipacao;
    TRptReport &frxReport;
};
