#pragma once
// The contract grouping of the quarter: the rows aggregated to the risk pool, the
// other contracts and the total line in bold, with the premiums issued, the known
// claims and the ceded co-responsibility of adhesion and business plans.
#include "reports/base/rpt_diops.h"

class TrptQuadroAnalitico final : public TrptDIOPS {
public:
    TrptQuadroAnalitico();
    QString ClassName() const override { return QStringLiteral("TrptQuadroAnalitico"); }
    QString Prefixo() const override { return QStringLiteral("agrupamento_contrato"); }

protected:
    void CarregarDados() override;
};
