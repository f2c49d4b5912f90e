#pragma once
// "Composição PFCDA": the funds the operator takes part in, then the ones it
// administers, with the balance titles of the quarter's chart.
#include "reports/base/rpt_diops.h"

class TRptComposicaoPFCDA final : public TrptDIOPS {
public:
    TRptComposicaoPFCDA();
    QString ClassName() const override { return QStringLiteral("TRptComposicaoPFCDA"); }
    QString Prefixo() const override { return QStringLiteral("ComposicaoPFCDA"); }

protected:
    void CarregarDados() override;

private:
    TRptDataSet &qryAdm;
};
