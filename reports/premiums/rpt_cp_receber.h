#pragma once
// The considerations receivable of the quarter: month by month (the last month first)
// the movement lines with the considerations and provisions of individual and of
// collective plans, the totals shaded, a blank line after the last new provision,
// and in the page footer whether the operator recognises revenue pro rata by day.
#include "reports/base/rpt_module.h"

#include <QStringList>
#include <vector>

class TRptCPReceber final : public TRptModule {
public:
    TRptCPReceber();
    QString ClassName() const override { return QStringLiteral("TRptCPReceber"); }
    QString Prefixo() const override { return QStringLiteral("Movimentação_Contraprestações_Receber"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

    // One line of tbTemp: the month as "2016/Dez", the identifier, the description
    // and the four amounts (exact decimal text or Null).
    struct TLinha {
        QString AnoMes;
        QString Identificador;
        QString Descricao;
        QVariant CPIndividual, ProvIndividual, CPColetivo, ProvColetivo;
    };
    const std::vector<TLinha> &tbTemp() const { return m_tbTemp; }
    // The identifiers printed over the total colour.
    static const QStringList &LinhasZebradas();

private:
    TRptDataSet &qryLancamentos;
    TRptReport &frxReport;
    std::vector<TLinha> m_tbTemp;
};
