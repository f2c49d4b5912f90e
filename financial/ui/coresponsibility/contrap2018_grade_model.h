#pragma once
// The rows of one of the 2018 co-responsibility tables for its banded grid: the
// description and the four amounts; value lines take input (signed by their
// description), headers and totals do not, and row "8" shows its accounts.
#include "financial/coresponsibility/contrap_corresp2018_dal.h"
#include "financial/ui/quadro_grade_model.h"

class TContrap2018GradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    TContrap2018GradeModel(const TContrap2018Tabela &tabela,
                           const QString &operadora,
                           const QString &trimestre,
                           QObject *parent = nullptr);

    const TContrap2018Tabela &Tabela() const { return m_tabela; }
    void Carregar();
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;

private:
    const TContrap2018Linha &linha(int i) const { return m_linhas.at(i); }
    int indiceDaColuna(const QString &campo) const;
    const TContrap2018Tabela &m_tabela;
    QString m_operadora;
    QString m_trimestre;
    QList<TContrap2018Linha> m_linhas;
};
