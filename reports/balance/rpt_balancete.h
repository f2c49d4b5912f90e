#pragma once
// The quarter's trial balance, one line per account in account order, in portrait
// or, when the quarter's options ask for it, in landscape.
#include "reports/base/rpt_diops.h"

class TRptBalancete final : public TrptDIOPS {
public:
    TRptBalancete();
    QString ClassName() const override { return QStringLiteral("TRptBalancete"); }
    QString Prefixo() const override { return QStringLiteral("Balancete_Trimestral"); }
    const TRptReport *RelatorioImpresso() const override { return m_landScape ? &frxReportLandscape : &frxReport; }
    bool LandScape() const { return m_landScape; }

protected:
    void CarregarDados() override;

private:
    TRptReport &frxReportLandscape;
    bool m_landScape = false;
};
