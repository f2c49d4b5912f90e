#include "financial/ui/pesl/movimentacao_pesl_grade_model.h"

TMovimentacaoPESLGradeModel::TMovimentacaoPESLGradeModel(TMovimentacaoPESLQuadro &quadro, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
}

bool TMovimentacaoPESLGradeModel::Definir()
{
    std::vector<TColuna> colunas;
    if (m_quadro.Montado())
        for (const TMovimentacaoPESLGrid::Column &c : m_quadro.Movimentacao().Grid().Columns) {
            if (!m_quadro.Movimentacao().Grid().Bands.at(c.BandIndex).Visible)
                continue;
            const bool mes = m_quadro.MesDoCampo(c.FieldName) > 0;
            const bool descricao = c.FieldName.compare(QLatin1String("Descricao"), Qt::CaseInsensitive) == 0;
            colunas.push_back({c.FieldName, descricao ? m_quadro.CaptionDescricao() : c.Caption, mes});
        }
    const bool iguais = colunas.size() == Colunas().size() &&
                        std::equal(colunas.begin(), colunas.end(), Colunas().begin(), [](const TColuna &a, const TColuna &b) {
                            return a.campo == b.campo && a.caption == b.caption;
                        });
    if (!iguais)
        SetColunas(std::move(colunas));
    return !iguais;
}

int TMovimentacaoPESLGradeModel::Linhas() const { return static_cast<int>(m_quadro.Linhas().size()); }

QString TMovimentacaoPESLGradeModel::ChaveDaLinha(int linha) const
{
    return m_quadro.Linhas().at(size_t(linha)).identificador;
}

QString TMovimentacaoPESLGradeModel::Texto(int linha, const QString &campo) const
{
    const TMovimentacaoPESLLinha &l = m_quadro.Linhas().at(size_t(linha));
    if (campo.compare(QLatin1String("Descricao"), Qt::CaseInsensitive) == 0)
        return l.descricao;
    // Group totals and separators carry codes of their own that mean nothing to the user.
    if (l.codigo == -1 || l.identificador == QLatin1String("LINEBREAK"))
        return QString();
    return QString::number(l.codigo);
}

std::optional<TKVCurrency> TMovimentacaoPESLGradeModel::Valor(int linha, const QString &campo) const
{
    const int mes = m_quadro.MesDoCampo(campo);
    const TMovimentacaoPESLLinha &l = m_quadro.Linhas().at(size_t(linha));
    if (mes == 0 || l.identificador == QLatin1String("LINEBREAK"))
        return std::nullopt;
    return l.valores.at(size_t(mes - 1));
}

TQuadroAparencia TMovimentacaoPESLGradeModel::Aparencia(int linha, const QString &campo) const
{
    return m_quadro.Aparencia(linha, campo);
}

bool TMovimentacaoPESLGradeModel::Editavel(int linha, const QString &campo) const { return m_quadro.PodeEditar(linha, campo); }

void TMovimentacaoPESLGradeModel::Gravar(int linha, const QString &campo, const QString &texto)
{
    m_quadro.GravarValor(linha, campo, texto);
}
