#pragma once
// The coverage-period lines for their grid: the description, the eight amounts and,
// below the lines, the sum of each amount column.
#include "financial/premiums/cp_periodo_cobertura_quadro.h"
#include "financial/ui/quadro_grade_model_de.h"

class TCPPeriodoCoberturaGradeModel : public TQuadroGradeModelDe<TCPPeriodoCoberturaQuadro> {
    Q_OBJECT
public:
    // The quadro outlives the model.
    explicit TCPPeriodoCoberturaGradeModel(TCPPeriodoCoberturaQuadro &quadro, QObject *parent = nullptr);
    // The caption of the sums' line.
    static QString CaptionTotal() { return QStringLiteral("Total"); }

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    bool linhaTotal(int linha) const;
};
