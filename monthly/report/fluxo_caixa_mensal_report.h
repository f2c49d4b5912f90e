#pragma once
// The printed monthly cash flow: every line of the current monthly period in code
// order, the section lines (codes 100, 200, 300 and 400) on a band of the total colour.
#include "monthly/report/relatorio_mensal.h"

class TFluxoCaixaMensalReport final : public TRelatorioMensal {
public:
    TFluxoCaixaMensalReport();
    static QString Titulo() { return QStringLiteral("FLUXO DE CAIXA MENSAL"); }
    // The colour variable of the section lines.
    inline static const QString varCorZebrado = QStringLiteral("varCorZebrado");
    static bool LinhaDeSecao(const QString &codigo);

protected:
    TKVReportTable Corpo() const override;
};
