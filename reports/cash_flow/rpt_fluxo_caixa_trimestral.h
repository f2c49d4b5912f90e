#pragma once
// The quarter's cash flow: one line per Fluxo_Caixa row in sequence order, the
// group and grand totals bold over the total colour.
#include "reports/base/rpt_diops.h"

#include <QColor>

class TRptFluxoCaixaTrimestral final : public TrptDIOPS {
public:
    TRptFluxoCaixaTrimestral();
    QString ClassName() const override { return QStringLiteral("TRptFluxoCaixaTrimestral"); }
    QString Prefixo() const override { return QStringLiteral("Fluxo_Caixa_Trimestral"); }

    // The row rule of both cash-flow reports: the rows A00, B00, C00 and T00 (the
    // group and grand totals) print bold over cor; every other row plain.
    static void RegraLinha(const QString &id_sequencia, const QColor &cor, TKVReportRow &row);
    // The quarter's Fluxo_Caixa rows in sequence order (both cash-flow reports).
    static void AbrirFluxoCaixa(TRptDataSet &data, const TRptDataSet::TParams &operadoraTrimestre);
    // "varCorZebrado": the colour of those rows.
    static inline const QString varCorZebrado = QStringLiteral("varCorZebrado");

protected:
    void CarregarDados() override;
};
