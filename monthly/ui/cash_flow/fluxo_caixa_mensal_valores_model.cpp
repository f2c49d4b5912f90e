/*
 * Feeds the cash flow grid from a list of lines held in m_linhas, and writes typed values back
 * through m_edicao. The grid's questions about text, value, look and editability are answered from
 * that list by row and column key. Gravar stores one value and then reads the whole list again, so
 * the list mirrors what is stored.
 */
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_valores_model.h"

using namespace Qt::StringLiterals;

TFluxoCaixaMensalValoresModel::TFluxoCaixaMensalValoresModel(const QString &CompetenciaMensalID, QObject *parent)
    : TQuadroGradeModel(parent), m_edicao(CompetenciaMensalID)
{
    // Texto, Valor, Aparencia and Editavel compare campo with these keys, so a key changed here
    // must change there as well.
    SetColunas(
        {{u"codigo"_s, u"Código"_s, false}, {u"descricao"_s, u"Descrição"_s, false}, {u"valor"_s, u"Valor"_s, true}});
}

void TFluxoCaixaMensalValoresModel::Carregar()
{
    m_linhas = m_edicao.Carregar();
    // Called after the list is replaced, so that what is read from now on comes from the new
    // lines.
    Atualizar();
}

int TFluxoCaixaMensalValoresModel::LinhaDoCodigo(const QString &codigo) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].Codigo == codigo)
            return i;
    return -1;
}

QString TFluxoCaixaMensalValoresModel::Texto(int linha, const QString &campo) const
{
    if (campo == u"codigo"_s)
        return m_linhas[linha].Codigo;
    if (campo == u"descricao"_s)
        return m_linhas[linha].Descricao;
    return {};
}

std::optional<TKVCurrency> TFluxoCaixaMensalValoresModel::Valor(int linha, const QString &campo) const
{
    if (campo == u"valor"_s)
        return m_linhas[linha].Valor;
    return std::nullopt;
}

TQuadroAparencia TFluxoCaixaMensalValoresModel::Aparencia(int linha, const QString &campo) const
{
    TQuadroAparencia a;
    a.total = TFluxoCaixaMensalEdicao::LinhaDeTotal(m_linhas[linha].Codigo);
    a.entrada = campo == u"valor"_s && !a.total;
    // Strictly below zero: a value of 0 is not marked as negative.
    a.negativo = campo == u"valor"_s && m_linhas[linha].Valor < TKVCurrency();
    return a;
}

bool TFluxoCaixaMensalValoresModel::Editavel(int linha, const QString &campo) const
{
    return campo == u"valor"_s && !TFluxoCaixaMensalEdicao::LinhaDeTotal(m_linhas[linha].Codigo);
}

void TFluxoCaixaMensalValoresModel::Gravar(int linha, const QString &, const QString &texto)
{
    // An empty cell stores 0; another text that is no amount is refused.
    const TKVCurrency valor = texto.trimmed().isEmpty() ? TKVCurrency() : TKVCurrency::Parse(texto);
    // The line is addressed by its code, not by its row number.
    m_edicao.GravarValor(m_linhas[linha].Codigo, valor);
    // One value can change several totals, hence the full reading. If storing throws, this is not
    // reached and the old lines remain.
    m_linhas = m_edicao.Carregar();
}

QString TFluxoCaixaMensalValoresModel::RecusaDoValor(int, const QString &, const QString &texto) const
{
    // Only the outcome of the parse matters here; valor is discarded. An empty result means the
    // text is accepted, so a blank cell passes, just as Gravar takes it for 0.
    TKVCurrency valor;
    return texto.trimmed().isEmpty() || TKVCurrency::TryParse(texto, valor) ? QString()
                                                                            : TKVCurrency::TypedTextError(texto);
}
