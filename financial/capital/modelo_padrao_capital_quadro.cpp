/*
 * Holds the window's copy of the six capital items and sends each edit straight to the database.
 * Loading creates a missing row and copies the model's memory table into a vector; saving loads
 * again, so the window shows what was stored. Load before saving, because a save does not create
 * the row.
 */
#include "financial/capital/modelo_padrao_capital_quadro.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/capital/modelo_padrao_capital.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data_mem_table.h"

using namespace Qt::StringLiterals;

void TModeloPadraoCapitalQuadro::Carregar()
{
    TModeloPadraoCapital modelo;
    const QString operadora = QuadroValor::OperadoraAtual(), trimestre = QuadroValor::TrimestreAtual();
    if (!modelo.Exists(operadora, trimestre))
        modelo.CriarTrimestre(operadora, trimestre);
    TKVMemTable tabela;
    modelo.CarregarTBTemp(tabela);
    // Filled apart and moved in at the end, so an error while reading leaves the previous items in
    // place.
    std::vector<TModeloPadraoCapitalItem> itens;
    for (tabela.First(); !tabela.Eof(); tabela.Next())
        itens.push_back({tabela.FieldByName(u"Identificador"_s).toInt(),
                         tabela.FieldByName(u"Descricao"_s).toString(),
                         QuadroValor::FromField(tabela.FieldByName(u"Valor"_s))});
    m_itens = std::move(itens);
}

bool TModeloPadraoCapitalQuadro::PodeEditar(const QString &coluna)
{
    return coluna.compare(u"valor"_s, Qt::CaseInsensitive) == 0;
}

TQuadroAparencia TModeloPadraoCapitalQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    a.entrada = PodeEditar(coluna);
    // The bounds are tested before the index is used, so a position outside the list is simply not
    // negative.
    a.negativo = a.entrada && linha >= 0 && linha < int(m_itens.size()) && m_itens[size_t(linha)].valor < TKVCurrency();
    return a;
}

void TModeloPadraoCapitalQuadro::GravarValor(int identificador, const QString &digitado)
{
    TKVCurrency valor = ValorDigitado::Ler(digitado);
    if (valor < TKVCurrency())
        valor = -valor;
    TModeloPadraoCapital().SalvarPeloIdentificador(identificador, valor);
    Carregar();
}
