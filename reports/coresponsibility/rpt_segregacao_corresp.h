#pragma once
// The co-responsibility segregation of the quarter: the events of the operator's own
// beneficiaries, those served in co-responsibility and their total, in bold.
#include "reports/base/rpt_diops.h"

class TRptSegregacaoCorresp final : public TrptDIOPS {
public:
    TRptSegregacaoCorresp();
    QString ClassName() const override { return QStringLiteral("TRptSegregacaoCorresp"); }
    QString Prefixo() const override { return QStringLiteral("SegregacaoCorresp"); }

protected:
    void CarregarDados() override;
};
