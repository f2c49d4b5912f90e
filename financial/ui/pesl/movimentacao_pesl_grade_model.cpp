/*
 * Translates the movement quadro into grid rows and columns. The column set varies with the
 * months, so Definir must run after the quadro is built, before the grid shows the new months;
 * rows and amounts are read from the quadro on demand.
 */
#include "financial/ui/pesl/movimentacao_pesl_grade_model.h"

TMovimentacaoPESLGradeModel::TMovimentacaoPESLGradeModel(TMovimentacaoPESLQuadro &quadro, QObject *parent)
    : TQuadroGradeModelDe(quadro, parent)
{
}

// Before the quadro is built the new list stays empty, which also clears columns left from an
// earlier build.
bool TMovimentacaoPESLGradeModel::Definir()
{
    std::vector<TColuna> colunas;
    if (Quadro().Montado())
        for (const TMovimentacaoPESLGrid::Column &c : Quadro().Movimentacao().Grid().Columns) {
            if (!Quadro().Movimentacao().Grid().Bands.at(c.BandIndex).Visible)
                continue;
            // A field that belongs to a month is a money column; code and description give 0 and
            // stay text.
            const bool mes = Quadro().MesDoCampo(c.FieldName) > 0;
            const bool descricao = c.FieldName.compare(QLatin1String("Descricao"), Qt::CaseInsensitive) == 0;
            colunas.push_back({c.FieldName, descricao ? Quadro().CaptionDescricao() : c.Caption, mes});
        }
    // The sizes are compared first because std::equal walks the current columns for the length of
    // the new list and would run past a shorter one. SetColunas is skipped when field and caption
    // agree throughout.
    const bool iguais = colunas.size() == Colunas().size() &&
                        std::equal(
                            colunas.begin(), colunas.end(), Colunas().begin(), [](const TColuna &a, const TColuna &b) {
                                return a.campo == b.campo && a.caption == b.caption;
                            });
    if (!iguais)
        SetColunas(std::move(colunas));
    return !iguais;
}

int TMovimentacaoPESLGradeModel::Linhas() const { return static_cast<int>(Quadro().Linhas().size()); }

QString TMovimentacaoPESLGradeModel::ChaveDaLinha(int linha) const
{
    return Quadro().Linhas().at(size_t(linha)).identificador;
}

QString TMovimentacaoPESLGradeModel::Texto(int linha, const QString &campo) const
{
    const TMovimentacaoPESLLinha &l = Quadro().Linhas().at(size_t(linha));
    if (campo.compare(QLatin1String("Descricao"), Qt::CaseInsensitive) == 0)
        return l.descricao;
    // Group totals and separators carry codes of their own that mean nothing to the user.
    if (l.codigo == -1 || l.identificador == QLatin1String("LINEBREAK"))
        return QString();
    return QString::number(l.codigo);
}

std::optional<TKVCurrency> TMovimentacaoPESLGradeModel::Valor(int linha, const QString &campo) const
{
    const int mes = Quadro().MesDoCampo(campo);
    const TMovimentacaoPESLLinha &l = Quadro().Linhas().at(size_t(linha));
    // Month numbers start at 1 and the amounts at index 0, so month 3 reads element 2. Month 0
    // must be turned away first, or the index would wrap around.
    if (mes == 0 || l.identificador == QLatin1String("LINEBREAK"))
        return std::nullopt;
    return l.valores.at(size_t(mes - 1));
}

void TMovimentacaoPESLGradeModel::Gravar(int linha, const QString &campo, const QString &texto)
{
    Quadro().GravarValor(linha, campo, texto);
}
