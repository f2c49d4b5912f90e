#pragma once
// The receivable lines for their grid: the description and, per month, the
// considerations and provisions of individual and of collective plans.
#include "financial/premiums/cp_receber_quadro.h"
#include "financial/ui/quadro_grade_model.h"

class TCPReceberGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    // The quadro outlives the model.
    explicit TCPReceberGradeModel(TCPReceberQuadro &quadro, QObject *parent = nullptr);

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    TCPReceberQuadro &m_quadro;
};
