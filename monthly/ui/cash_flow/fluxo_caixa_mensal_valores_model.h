#pragma once
// The current monthly period's cash flow for its grid: code, description and value;
// only the value of a line that is no total takes input, and a typed value goes
// through TFluxoCaixaMensalEdicao, after which the lines (with their totals) are read
// again.
#include "financial/ui/quadro_grade_model.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_edicao.h"

#include <QList>

class TFluxoCaixaMensalValoresModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    explicit TFluxoCaixaMensalValoresModel(const QString &CompetenciaMensalID, QObject *parent = nullptr);

    void Carregar();
    const QList<TFluxoCaixaMensalLinha> &LinhasDoFluxo() const { return m_linhas; }
    // The row of the code, -1 when the period has none.
    int LinhaDoCodigo(const QString &codigo) const;

protected:
    int Linhas() const override { return static_cast<int>(m_linhas.size()); }
    QString ChaveDaLinha(int linha) const override { return m_linhas[linha].Codigo; }
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;
    // What Gravar reads: an empty cell or an amount of TKVCurrency::TryParse.
    QString RecusaDoValor(int linha, const QString &campo, const QString &texto) const override;

private:
    TFluxoCaixaMensalEdicao m_edicao;
    QList<TFluxoCaixaMensalLinha> m_linhas;
};
