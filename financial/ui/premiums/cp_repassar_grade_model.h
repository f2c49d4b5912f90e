#pragma once
// The pass-on lines for their grid: the description and the values of the three months.
#include "financial/premiums/cp_repassar_quadro.h"
#include "financial/ui/quadro_grade_model_de.h"

class TCPRepassarGradeModel : public TQuadroPosicaoGradeModel<TCPRepassarQuadro> {
    Q_OBJECT
public:
    // The quadro outlives the model; captions are the months as "2024/Mar".
    explicit TCPRepassarGradeModel(TCPRepassarQuadro &quadro, QObject *parent = nullptr);

protected:
    QString ChaveDaLinha(int linha) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
};
