#include "financial/ui/cash_flow/fluxo_caixa_trimestral_grade_model.h"

#include "entities/quadros/fluxo_caixa_base_entity.h"

TFluxoCaixaTrimestralGradeModel::TFluxoCaixaTrimestralGradeModel(TFluxoCaixaTrimestralQuadro &quadro, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
    std::vector<TColuna> colunas;
    for (const QString &campo : {QStringLiteral("id_sequencia"), QStringLiteral("codigo"), QStringLiteral("descricao"),
                                 QStringLiteral("valor")})
        for (const TKVFieldDescription &f : TFluxo_CaixaModel::Description().Fields)
            if (f.FieldName.compare(campo, Qt::CaseInsensitive) == 0)
                colunas.push_back({f.FieldName, f.ColumnLabel, f.FieldType == TKVFieldKind::ftDecimal});
    SetColunas(std::move(colunas));
}

const TFluxoCaixaTrimestralLinha &TFluxoCaixaTrimestralGradeModel::linha(int i) const
{
    return m_quadro.Linhas().at(static_cast<size_t>(i));
}

int TFluxoCaixaTrimestralGradeModel::Linhas() const { return static_cast<int>(m_quadro.Linhas().size()); }

QString TFluxoCaixaTrimestralGradeModel::ChaveDaLinha(int i) const { return linha(i).identificador; }

QString TFluxoCaixaTrimestralGradeModel::Texto(int i, const QString &campo) const
{
    if (campo.compare(QLatin1String("id_sequencia"), Qt::CaseInsensitive) == 0)
        return linha(i).sequencia;
    if (campo.compare(QLatin1String("codigo"), Qt::CaseInsensitive) == 0)
        return linha(i).codigo;
    return linha(i).descricao;
}

std::optional<TKVCurrency> TFluxoCaixaTrimestralGradeModel::Valor(int i, const QString &) const { return linha(i).valor; }

TQuadroAparencia TFluxoCaixaTrimestralGradeModel::Aparencia(int i, const QString &campo) const
{
    return m_quadro.Aparencia(i, campo);
}

bool TFluxoCaixaTrimestralGradeModel::Editavel(int i, const QString &campo) const { return m_quadro.PodeEditar(i, campo); }

void TFluxoCaixaTrimestralGradeModel::Gravar(int i, const QString &, const QString &texto)
{
    m_quadro.GravarValor(linha(i).identificador, texto);
}
