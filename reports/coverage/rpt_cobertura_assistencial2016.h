#pragma once
// Assistance coverage from 2016: one block per medical and hospital row whose total
// is above 0, in the layout of the quarter's year (up to 2016, 2017, 2018, 2019 on).
#include "reports/base/rpt_module.h"

class TRptCoberturaAssistencial2016 final : public TRptModule {
public:
    TRptCoberturaAssistencial2016();
    QString ClassName() const override { return QStringLiteral("TRptCoberturaAssistencial2016"); }
    QString Prefixo() const override { return QStringLiteral("Cobert_Assistencial"); }
    const TRptReport *RelatorioImpresso() const override { return m_escolhido; }

    // The layout of a quarter by its year: "frxReport" up to 2016, "frxReport2017",
    // "frxReport2018", and "frxReport2019" from 2019 on.
    static QString Leiaute(const QString &trimestre);

    // "Total Geral" of the layout up to 2016: TotalTT + TotalOU, exact; blank when 0.
    static QString TotalGeral(const QVariant &totalTT, const QVariant &totalOU);

private:
    TRptDataSet &qryCobertAssist;
    TRptReport *m_escolhido = nullptr;
};
