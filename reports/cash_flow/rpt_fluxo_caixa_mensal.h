#pragma once
// The quarter's cash flow detailed by its three months: the Fluxo_Caixa rows with
// the values of each month under the month's name.
#include "reports/base/rpt_diops.h"

#include <QStringList>

class TRptFluxoCaixaMensal final : public TrptDIOPS {
public:
    TRptFluxoCaixaMensal();
    QString ClassName() const override { return QStringLiteral("TRptFluxoCaixaMensal"); }
    QString Prefixo() const override { return QStringLiteral("Fluxo_Caixa_Detalhado"); }

    // The names of the quarter's months by characters 5 and 6 of the quarter code
    // ("04": Outubro, Novembro, Dezembro); three empty names for any other code.
    static QStringList MesesDoTrimestre(const QString &trimestre);

protected:
    void CarregarDados() override;
};
