#pragma once
// The profit-and-loss lines of the quarter for their grid: description and amount.
#include "financial/profit_loss/lucro_prejuizo_quadro.h"
#include "financial/ui/quadro_grade_model_de.h"

class TLucroPrejuizoGradeModel
    : public TQuadroValorGradeModel<TLucroPrejuizoQuadro, TLucroPrejuizoLinha, &TLucroPrejuizoQuadro::Linhas> {
    Q_OBJECT
public:
    // The quadro outlives the model. Captions and widths come from the table's description.
    explicit TLucroPrejuizoGradeModel(TLucroPrejuizoQuadro &quadro, QObject *parent = nullptr);

protected:
    QString Texto(int linha, const QString &campo) const override;
};
