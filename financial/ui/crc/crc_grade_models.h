#pragma once
// The editable grids of the credit-risk capital windows: the nine amounts of one
// counterpart in its dialog, and the five fields of the investment funds. Only the
// value column takes input; negative amounts are drawn red.
#include "financial/crc/creditos_debitos_crc_quadro.h"
#include "financial/ui/quadro_grade_model.h"

class TCreditosDebitosCRCGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    TCreditosDebitosCRCGradeModel(TCreditosDebitosCRCEdicao &edicao, QObject *parent);

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    TCreditosDebitosCRCEdicao &m_edicao;
};

class TFundosInvestimentosCRCGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    TFundosInvestimentosCRCGradeModel(TFundosInvestimentosCRCQuadro &quadro, QObject *parent);

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    TFundosInvestimentosCRCQuadro &m_quadro;
};
