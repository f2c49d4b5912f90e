#pragma once
// "ATIVOS GARANTIDORES": the quarter's real-estate guarantee assets, one framed block
// each with the total of their book values, then on a new page (when a property was
// printed) the investment assets with theirs; from 2018 the investments are no longer
// asked for and only the real estate prints.
#include "reports/base/rpt_diops.h"

class TRptAtivoVinculado2016 final : public TrptDIOPS {
public:
    TRptAtivoVinculado2016();
    QString ClassName() const override { return QStringLiteral("TRptAtivoVinculado2016"); }
    QString Prefixo() const override { return QStringLiteral("Ativo_Vinculado"); }

protected:
    void CarregarDados() override;

private:
    TRptDataSet &qryAtivo_Investimento;
};
