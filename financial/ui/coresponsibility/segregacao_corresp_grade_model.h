#pragma once
// The co-responsibility segregation rows of one operator and quarter for their grid:
// description, notified expenses and PEONA; the rows 82 and 83 take amounts, the
// total row follows them.
#include "financial/coresponsibility/segregacao_corresp.h"
#include "financial/ui/quadro_grade_model.h"

#include <QList>

class TSegregacaoCorrespGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    TSegregacaoCorrespGradeModel(const QString &operadora, const QString &trimestre, QObject *parent = nullptr);

    // Reads the rows again, creating the quarter's three rows when it has none.
    void Carregar();
    const QList<TSegregacaoCorresp::TLinha> &LinhasDoQuadro() const { return m_linhas; }

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    const TSegregacaoCorresp::TLinha &linha(int i) const { return m_linhas.at(i); }
    QString m_operadora;
    QString m_trimestre;
    QList<TSegregacaoCorresp::TLinha> m_linhas;
};
