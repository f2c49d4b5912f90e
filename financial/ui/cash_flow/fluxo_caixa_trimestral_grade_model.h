#pragma once
// The quarterly cash-flow lines for their grid: the hidden sequence, the code, the
// description and the amount of the quarter.
#include "financial/cash_flow/fluxo_caixa_trimestral_quadro.h"
#include "financial/ui/quadro_grade_model_de.h"

class TFluxoCaixaTrimestralGradeModel : public TQuadroValorGradeModel<TFluxoCaixaTrimestralQuadro,
                                                                      TFluxoCaixaTrimestralLinha,
                                                                      &TFluxoCaixaTrimestralQuadro::Linhas> {
    Q_OBJECT
public:
    // The quadro outlives the model. Captions come from the table's description.
    explicit TFluxoCaixaTrimestralGradeModel(TFluxoCaixaTrimestralQuadro &quadro, QObject *parent = nullptr);

protected:
    QString Texto(int linha, const QString &campo) const override;
};
