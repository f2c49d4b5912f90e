#pragma once
// The cash-flow lines of the quarter by month for their grid: the hidden sequence,
// the description and the three months, headed by the names of the quarter's months.
#include "financial/cash_flow/fluxo_caixa_mensal_quadro.h"
#include "financial/ui/quadro_grade_model_de.h"

class TFluxoCaixaMensalGradeModel : public TQuadroGradeModelDe<TFluxoCaixaMensalQuadro> {
    Q_OBJECT
public:
    // The quadro outlives the model. Captions and widths come from the table's
    // description, the month captions from the quarter.
    TFluxoCaixaMensalGradeModel(TFluxoCaixaMensalQuadro &quadro, const QString &trimestre, QObject *parent = nullptr);

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    const TFluxoCaixaMensalLinha &linha(int i) const;
};
