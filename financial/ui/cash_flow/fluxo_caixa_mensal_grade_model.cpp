#include "financial/ui/cash_flow/fluxo_caixa_mensal_grade_model.h"

#include "entities/quadros/fluxo_caixa_base_entity.h"

TFluxoCaixaMensalGradeModel::TFluxoCaixaMensalGradeModel(TFluxoCaixaMensalQuadro &quadro, const QString &trimestre,
                                                         QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
    const QStringList meses = TFluxoCaixaMensalQuadro::NomesMeses(trimestre);
    std::vector<TColuna> colunas;
    for (const QString &campo : {QStringLiteral("id_Sequencia"), QStringLiteral("descricao")})
        for (const TKVFieldDescription &f : TFluxo_CaixaModel::Description().Fields)
            if (f.FieldName.compare(campo, Qt::CaseInsensitive) == 0)
                colunas.push_back({f.FieldName, f.ColumnLabel, false});
    for (int m = 0; m < 3; ++m) {
        const QString &campo = TFluxoCaixaMensalQuadro::ColunasMeses()[m];
        for (const TKVFieldDescription &f : TFluxo_CaixaModel::Description().Fields)
            if (f.FieldName.compare(campo, Qt::CaseInsensitive) == 0)
                colunas.push_back({f.FieldName, meses.isEmpty() ? f.ColumnLabel : meses[m], true});
    }
    SetColunas(std::move(colunas));
}

const TFluxoCaixaMensalLinha &TFluxoCaixaMensalGradeModel::linha(int i) const
{
    return m_quadro.Linhas().at(static_cast<size_t>(i));
}

int TFluxoCaixaMensalGradeModel::Linhas() const { return static_cast<int>(m_quadro.Linhas().size()); }

QString TFluxoCaixaMensalGradeModel::ChaveDaLinha(int i) const { return linha(i).identificador; }

QString TFluxoCaixaMensalGradeModel::Texto(int i, const QString &campo) const
{
    return campo.compare(QLatin1String("id_sequencia"), Qt::CaseInsensitive) == 0 ? linha(i).sequencia : linha(i).descricao;
}

std::optional<TKVCurrency> TFluxoCaixaMensalGradeModel::Valor(int i, const QString &campo) const
{
    const QStringList &meses = TFluxoCaixaMensalQuadro::ColunasMeses();
    for (int m = 0; m < 3; ++m)
        if (campo.compare(meses[m], Qt::CaseInsensitive) == 0)
            return linha(i).meses[size_t(m)];
    return std::nullopt;
}

TQuadroAparencia TFluxoCaixaMensalGradeModel::Aparencia(int i, const QString &campo) const
{
    return m_quadro.Aparencia(i, campo);
}

bool TFluxoCaixaMensalGradeModel::Editavel(int i, const QString &campo) const { return m_quadro.PodeEditar(i, campo); }

void TFluxoCaixaMensalGradeModel::Gravar(int i, const QString &campo, const QString &texto)
{
    m_quadro.GravarValor(linha(i).identificador, campo, texto);
}
