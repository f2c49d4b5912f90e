#pragma once
// The PESL movement lines for their grid: code, description and one column per month,
// newest first. The columns follow the months of the quadro (Definir after each build).
#include "financial/pesl/movimentacao_pesl_quadro.h"
#include "financial/ui/quadro_grade_model_de.h"

class TMovimentacaoPESLGradeModel : public TQuadroGradeModelDe<TMovimentacaoPESLQuadro> {
    Q_OBJECT
public:
    // The quadro outlives the model.
    explicit TMovimentacaoPESLGradeModel(TMovimentacaoPESLQuadro &quadro, QObject *parent = nullptr);
    // The columns of the quadro's grid description, without the hidden identifier; true
    // when they changed.
    bool Definir();

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;
};
