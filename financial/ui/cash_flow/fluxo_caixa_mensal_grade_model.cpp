/*
 * Presents the monthly cash-flow lines as grid rows with one amount per month of the quarter.
 * ColunasMeses gives the three month fields in order, and that order links everything: position m
 * selects the field, the caption and the entry in the line's meses array.
 */
#include "financial/ui/cash_flow/fluxo_caixa_mensal_grade_model.h"

#include "entities/quadros/fluxo_caixa_base_entity.h"

TFluxoCaixaMensalGradeModel::TFluxoCaixaMensalGradeModel(TFluxoCaixaMensalQuadro &quadro,
                                                         const QString &trimestre,
                                                         QObject *parent)
    : TQuadroGradeModelDe(quadro, parent)
{
    const QStringList &campos = TFluxoCaixaMensalQuadro::ColunasMeses();
    std::vector<TColuna> colunas = QuadroGradeColunas::DaDescricao(
        TFluxo_CaixaModel::Description(),
        {QStringLiteral("id_Sequencia"), QStringLiteral("descricao"), campos[0], campos[1], campos[2]});
    // The months are headed by their names in the quarter.
    const QStringList meses = TFluxoCaixaMensalQuadro::NomesMeses(trimestre);
    // With no month names the captions from the table description stay. Otherwise the list is
    // indexed by month position, so it needs a name for each month column. Fields that are not
    // months give -1 from indexOf and keep their caption.
    if (!meses.isEmpty())
        for (TColuna &c : colunas)
            if (const qsizetype m = campos.indexOf(c.campo); m >= 0)
                c.caption = meses[m];
    SetColunas(std::move(colunas));
}

const TFluxoCaixaMensalLinha &TFluxoCaixaMensalGradeModel::linha(int i) const
{
    return Quadro().Linhas().at(static_cast<size_t>(i));
}

int TFluxoCaixaMensalGradeModel::Linhas() const { return static_cast<int>(Quadro().Linhas().size()); }

QString TFluxoCaixaMensalGradeModel::ChaveDaLinha(int i) const { return linha(i).identificador; }

QString TFluxoCaixaMensalGradeModel::Texto(int i, const QString &campo) const
{
    // Case is ignored because the constructor asks for the field as id_Sequencia. Any other field
    // gets the description.
    return campo.compare(QLatin1String("id_sequencia"), Qt::CaseInsensitive) == 0 ? linha(i).sequencia
                                                                                  : linha(i).descricao;
}

std::optional<TKVCurrency> TFluxoCaixaMensalGradeModel::Valor(int i, const QString &campo) const
{
    const QStringList &meses = TFluxoCaixaMensalQuadro::ColunasMeses();
    // The position of the field among the months picks the amount: the second name in ColunasMeses
    // reads meses[1]. The sequence and the description match no month and have no value.
    for (int m = 0; m < 3; ++m)
        if (campo.compare(meses[m], Qt::CaseInsensitive) == 0)
            return linha(i).meses[size_t(m)];
    return std::nullopt;
}

void TFluxoCaixaMensalGradeModel::Gravar(int i, const QString &campo, const QString &texto)
{
    // The field goes along with the line's key because it tells which of the three months was
    // typed.
    Quadro().GravarValor(linha(i).identificador, campo, texto);
}
