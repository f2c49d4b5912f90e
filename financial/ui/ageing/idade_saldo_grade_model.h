#pragma once
// One side of the ageing quadro ("A Pagar" or "A Receber") for its grid.
#include "financial/ageing/idade_saldo_quadro.h"
#include "financial/ui/quadro_grade_model.h"

class TIdadeSaldoGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    // The quadro outlives the model.
    TIdadeSaldoGradeModel(TIdadeSaldoQuadro &quadro, TIdadeSaldoLado lado, QObject *parent = nullptr);
    TIdadeSaldoLado Lado() const { return m_lado; }

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    const TIdadeSaldoLinha &linha(int i) const;
    TIdadeSaldoQuadro &m_quadro;
    TIdadeSaldoLado m_lado;
};
