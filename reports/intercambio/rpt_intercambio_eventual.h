#pragma once
// "INTERCÂMBIO EVENTUAL": the quarter's eventual intercâmbio rows, a group per type
// (in descending order of its letter) with its total.
#include "reports/base/rpt_diops.h"

class TRptIntercambioEventual final : public TrptDIOPS {
public:
    TRptIntercambioEventual();
    QString ClassName() const override { return QStringLiteral("TRptIntercambioEventual"); }
    QString Prefixo() const override { return QStringLiteral("Inter_Eventual"); }

protected:
    void CarregarDados() override;
};
