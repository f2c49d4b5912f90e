#pragma once
// The receivable lines for their grid: the description and, per month, the
// considerations and provisions of individual and of collective plans.
#include "financial/premiums/cp_receber_quadro.h"
#include "financial/ui/quadro_grade_model_de.h"

class TCPReceberGradeModel : public TQuadroPosicaoGradeModel<TCPReceberQuadro> {
    Q_OBJECT
public:
    // The quadro outlives the model.
    explicit TCPReceberGradeModel(TCPReceberQuadro &quadro, QObject *parent = nullptr);

protected:
    QString ChaveDaLinha(int linha) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
};
