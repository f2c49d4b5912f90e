#pragma once
// The quarterly cash-flow lines for their grid: the hidden sequence, the code, the
// description and the amount of the quarter.
#include "financial/cash_flow/fluxo_caixa_trimestral_quadro.h"
#include "financial/ui/quadro_grade_model.h"

class TFluxoCaixaTrimestralGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    // The quadro outlives the model. Captions come from the table's description.
    explicit TFluxoCaixaTrimestralGradeModel(TFluxoCaixaTrimestralQuadro &quadro, QObject *parent = nullptr);

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    const TFluxoCaixaTrimestralLinha &linha(int i) const;
    TFluxoCaixaTrimestralQuadro &m_quadro;
};
