#pragma once
// The printed monthly trial balance: every account of the current monthly period,
// synthetic and analytic, in code order, without totals.
#include "monthly/report/relatorio_mensal.h"

class TBalanceteMensalReport final : public TRelatorioMensal {
public:
    TBalanceteMensalReport();
    static QString Titulo() { return QStringLiteral("BALANCETE MENSAL"); }

protected:
    TKVReportTable Corpo() const override;
};
