#pragma once
// The profit-and-loss lines of the quarter for their grid: description and amount.
#include "financial/profit_loss/lucro_prejuizo_quadro.h"
#include "financial/ui/quadro_grade_model.h"

class TLucroPrejuizoGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    // The quadro outlives the model. Captions and widths come from the table's description.
    explicit TLucroPrejuizoGradeModel(TLucroPrejuizoQuadro &quadro, QObject *parent = nullptr);

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    const TLucroPrejuizoLinha &linha(int i) const;
    TLucroPrejuizoQuadro &m_quadro;
};
