#pragma once
// The grid models over one quadro that outlives them: the quadro decides each cell's
// look and whether it takes input. Lines that each carry one amount under their
// identifier are read and written through the quadro's list of lines.
#include "financial/ui/quadro_grade_model.h"

#include <initializer_list>
#include <vector>

struct TKVTableDescription;

namespace QuadroGradeColunas {
// The fields of the table in the order asked, captions from the table's description;
// decimal fields are amounts.
std::vector<TQuadroGradeModel::TColuna> DaDescricao(const TKVTableDescription &descricao,
                                                    std::initializer_list<QString> campos);
} // namespace QuadroGradeColunas

template <class TQuadro>
class TQuadroGradeModelDe : public TQuadroGradeModel {
protected:
    TQuadroGradeModelDe(TQuadro &quadro, QObject *parent) : TQuadroGradeModel(parent), m_quadro(quadro) {}

    TQuadro &Quadro() const { return m_quadro; }
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override
    {
        return m_quadro.Aparencia(linha, campo);
    }
    bool Editavel(int linha, const QString &campo) const override { return m_quadro.PodeEditar(linha, campo); }

private:
    TQuadro &m_quadro;
};

// Each line of the list has an identifier and one amount, typed through the identifier.
template <class TQuadro, class TLinha, const std::vector<TLinha> &(TQuadro::*Lista)() const>
class TQuadroValorGradeModel : public TQuadroGradeModelDe<TQuadro> {
protected:
    using TQuadroGradeModelDe<TQuadro>::TQuadroGradeModelDe;

    const TLinha &Linha(int i) const { return (this->Quadro().*Lista)().at(static_cast<size_t>(i)); }
    int Linhas() const override { return static_cast<int>((this->Quadro().*Lista)().size()); }
    QString ChaveDaLinha(int i) const override { return Linha(i).identificador; }
    std::optional<TKVCurrency> Valor(int i, const QString &) const override { return Linha(i).valor; }
    void Gravar(int i, const QString &, const QString &texto) override
    {
        this->Quadro().GravarValor(Linha(i).identificador, texto);
    }
};

// Lines reached by their position: the quadro counts and describes them, and stores a
// typed value by line and field.
template <class TQuadro>
class TQuadroPosicaoGradeModel : public TQuadroGradeModelDe<TQuadro> {
protected:
    using TQuadroGradeModelDe<TQuadro>::TQuadroGradeModelDe;

    int Linhas() const override { return this->Quadro().Linhas(); }
    QString Texto(int linha, const QString &) const override { return this->Quadro().Descricao(linha); }
    void Gravar(int linha, const QString &campo, const QString &texto) override
    {
        this->Quadro().GravarValor(linha, campo, texto);
    }
};
