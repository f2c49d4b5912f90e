/*
 * Feeds the segregation grid from a list of rows kept in memory. Each column is known by its field
 * name, which selects the value to show and is handed on unchanged when an amount is saved. A save
 * goes to storage and is followed by a full reload, so the list is not patched in place.
 */
#include "financial/ui/coresponsibility/segregacao_corresp_grade_model.h"

#include "financial/valor_digitado.h"

using namespace Qt::StringLiterals;

namespace {

const QString kCampoDescricaoSeg = u"descricao"_s;
const QString kCampoDespesa = u"DespesaESAvisado"_s;

} // namespace

TSegregacaoCorrespGradeModel::TSegregacaoCorrespGradeModel(const QString &operadora,
                                                           const QString &trimestre,
                                                           QObject *parent)
    : TQuadroGradeModel(parent), m_operadora(operadora), m_trimestre(trimestre)
{
    SetColunas({{kCampoDescricaoSeg, u"Descrição"_s, false},
                {kCampoDespesa, u"Despesas com Evento/Sinistros Avisado\n(em R$)"_s, true},
                {u"PEONA"_s, u"Glosas, Recuperações, Variação de PEONA e outros\n(em R$)"_s, true}});
}

void TSegregacaoCorrespGradeModel::Carregar() { m_linhas = TSegregacaoCorresp().Carregar(m_operadora, m_trimestre); }

int TSegregacaoCorrespGradeModel::Linhas() const { return static_cast<int>(m_linhas.size()); }

QString TSegregacaoCorrespGradeModel::ChaveDaLinha(int i) const { return QString::number(linha(i).Codigo); }

QString TSegregacaoCorrespGradeModel::Texto(int i, const QString &) const { return linha(i).Descricao; }

// Every field other than the expenses one yields PEONA, so a new amount column needs its own case
// here.
std::optional<TKVCurrency> TSegregacaoCorrespGradeModel::Valor(int i, const QString &campo) const
{
    return campo == kCampoDespesa ? linha(i).DespesaESAvisado : linha(i).PEONA;
}

// The total row is recognised by the word "Total" in its description, case included, and looks the
// same in every column. In the other rows the last flag marks an amount below zero, and the
// description column stops before any amount is read.
TQuadroAparencia TSegregacaoCorrespGradeModel::Aparencia(int i, const QString &campo) const
{
    if (linha(i).Descricao.contains(u"Total"_s))
        return {false, true, false};
    const bool valor = campo != kCampoDescricaoSeg;
    return {valor, false, valor && *Valor(i, campo) < TKVCurrency()};
}

bool TSegregacaoCorrespGradeModel::Editavel(int i, const QString &campo) const
{
    return campo != kCampoDescricaoSeg && TSegregacaoCorresp::Editavel(linha(i).Codigo);
}

// Reloading replaces m_linhas, which brings in the recalculated total but invalidates any
// reference obtained from linha() before the call.
void TSegregacaoCorrespGradeModel::Gravar(int i, const QString &campo, const QString &texto)
{
    TSegregacaoCorresp().Gravar(m_operadora, m_trimestre, linha(i).Codigo, campo, ValorDigitado::Ler(texto));
    Carregar();
}
