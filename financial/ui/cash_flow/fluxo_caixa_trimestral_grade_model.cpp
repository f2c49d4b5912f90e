/*
 * Supplies the text columns of the quarterly cash-flow grid. The base template, given the quadro's
 * Linhas, provides the line access, and this class adds the column list and chooses which text
 * each field shows.
 */
#include "financial/ui/cash_flow/fluxo_caixa_trimestral_grade_model.h"

#include "entities/quadros/fluxo_caixa_base_entity.h"

using namespace Qt::StringLiterals;

TFluxoCaixaTrimestralGradeModel::TFluxoCaixaTrimestralGradeModel(TFluxoCaixaTrimestralQuadro &quadro, QObject *parent)
    : TQuadroValorGradeModel(quadro, parent)
{
    SetColunas(QuadroGradeColunas::DaDescricao(TFluxo_CaixaModel::Description(),
                                               {u"id_sequencia"_s, u"codigo"_s, u"descricao"_s, u"valor"_s}));
}

QString TFluxoCaixaTrimestralGradeModel::Texto(int i, const QString &campo) const
{
    if (campo.compare(QLatin1String("id_sequencia"), Qt::CaseInsensitive) == 0)
        return Linha(i).sequencia;
    if (campo.compare(QLatin1String("codigo"), Qt::CaseInsensitive) == 0)
        return Linha(i).codigo;
    // The last case serves descricao and any field not named above.
    return Linha(i).descricao;
}
