/*
 * Adapts one side of the ageing quadro to the generic grid model. The columns are copied once from
 * the quadro's layout, while rows, values, appearance and edit rights are asked of the quadro on
 * each call, so the model holds no amounts of its own.
 */
#include "financial/ui/ageing/idade_saldo_grade_model.h"

TIdadeSaldoGradeModel::TIdadeSaldoGradeModel(TIdadeSaldoQuadro &quadro, TIdadeSaldoLado lado, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro), m_lado(lado)
{
    std::vector<TColuna> colunas;
    // Every column carries an amount except dias_descricao, the text column that Texto answers
    // for.
    for (const TIdadeSaldoColuna &c : quadro.Layout().Grade(lado).colunas)
        colunas.push_back({c.campo, c.caption, c.campo != QLatin1String("dias_descricao")});
    SetColunas(std::move(colunas));
}

const TIdadeSaldoLinha &TIdadeSaldoGradeModel::linha(int i) const
{
    // at() throws on a row outside the side's lines, and a negative index becomes a huge one and
    // throws too.
    return m_quadro.Linhas(m_lado).at(static_cast<size_t>(i));
}

int TIdadeSaldoGradeModel::Linhas() const { return static_cast<int>(m_quadro.Linhas(m_lado).size()); }

QString TIdadeSaldoGradeModel::ChaveDaLinha(int i) const { return QString::number(linha(i).dias); }

QString TIdadeSaldoGradeModel::Texto(int i, const QString &) const { return linha(i).descricao; }

std::optional<TKVCurrency> TIdadeSaldoGradeModel::Valor(int i, const QString &campo) const
{
    return linha(i).Valor(campo);
}

TQuadroAparencia TIdadeSaldoGradeModel::Aparencia(int i, const QString &campo) const
{
    return m_quadro.Aparencia(m_lado, i, campo);
}

bool TIdadeSaldoGradeModel::Editavel(int i, const QString &campo) const
{
    return m_quadro.PodeEditar(m_lado, i, campo);
}

void TIdadeSaldoGradeModel::Gravar(int i, const QString &campo, const QString &texto)
{
    // The line is named by its dias, the same key as ChaveDaLinha, and not by its grid position.
    m_quadro.GravarCelula(m_lado, linha(i).dias, campo, texto);
}
