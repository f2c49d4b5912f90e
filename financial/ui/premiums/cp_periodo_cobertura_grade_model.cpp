/*
 * Maps the lines of the quadro to grid rows and adds one more row for the sums. No amounts are
 * kept here: each read and write goes straight to the quadro, so the sums follow its current
 * content. Each method that reads a line first rules out the sums' row.
 */
#include "financial/ui/premiums/cp_periodo_cobertura_grade_model.h"

using namespace Qt::StringLiterals;

TCPPeriodoCoberturaGradeModel::TCPPeriodoCoberturaGradeModel(TCPPeriodoCoberturaQuadro &quadro, QObject *parent)
    : TQuadroGradeModelDe(quadro, parent)
{
    std::vector<TColuna> colunas{{u"Descricao"_s, u"Descrição"_s, false}};
    for (const QString &c : TCPPeriodoCoberturaQuadro::Colunas())
        colunas.push_back({c, c, true});
    SetColunas(std::move(colunas));
}

// With five lines, rows 0 to 4 are lines and row 5 holds the sums. Without this check, at(5) would
// throw.
bool TCPPeriodoCoberturaGradeModel::linhaTotal(int linha) const
{
    return linha == static_cast<int>(Quadro().Linhas().size());
}

// An empty quadro gives no rows at all, rather than a lone row of sums.
int TCPPeriodoCoberturaGradeModel::Linhas() const
{
    return Quadro().Linhas().empty() ? 0 : static_cast<int>(Quadro().Linhas().size()) + 1;
}

QString TCPPeriodoCoberturaGradeModel::ChaveDaLinha(int linha) const
{
    return linhaTotal(linha) ? u"TOTAL"_s : Quadro().Linhas().at(static_cast<size_t>(linha)).identificador;
}

QString TCPPeriodoCoberturaGradeModel::Texto(int linha, const QString &) const
{
    return linhaTotal(linha) ? CaptionTotal() : Quadro().Linhas().at(static_cast<size_t>(linha)).descricao;
}

std::optional<TKVCurrency> TCPPeriodoCoberturaGradeModel::Valor(int linha, const QString &campo) const
{
    if (linhaTotal(linha))
        return Quadro().Total(campo);
    if (Quadro().Oculta(linha, campo))
        return std::nullopt;
    // The position of a name in Colunas() is also the position of its amount in valores. An
    // unknown field gives an empty cell.
    const qsizetype c = TCPPeriodoCoberturaQuadro::Colunas().indexOf(campo);
    return c < 0 ? std::nullopt : Quadro().Linhas().at(static_cast<size_t>(linha)).valores.at(static_cast<size_t>(c));
}

TQuadroAparencia TCPPeriodoCoberturaGradeModel::Aparencia(int linha, const QString &campo) const
{
    if (!linhaTotal(linha))
        return Quadro().Aparencia(linha, campo);
    TQuadroAparencia a;
    a.total = true;
    a.negativo = Quadro().Total(campo) < TKVCurrency();
    return a;
}

bool TCPPeriodoCoberturaGradeModel::Editavel(int linha, const QString &campo) const
{
    // Gravar does not check the row itself, so this is what keeps typed text away from the sums.
    return !linhaTotal(linha) && Quadro().PodeEditar(linha, campo);
}

void TCPPeriodoCoberturaGradeModel::Gravar(int linha, const QString &campo, const QString &texto)
{
    Quadro().GravarValor(linha, campo, texto);
}
