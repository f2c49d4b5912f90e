#pragma once
// The standard capital model of the current operator and quarter as its window edits
// it: the six items with their values; a typed value is stored at once as a positive
// amount.
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <vector>

struct TModeloPadraoCapitalItem {
    int identificador = 0;
    QString descricao;
    TKVCurrency valor;
};

class TModeloPadraoCapitalQuadro {
public:
    // Creates the quarter's row when it is missing (from 201901), then reads the items.
    void Carregar();
    const std::vector<TModeloPadraoCapitalItem> &Itens() const { return m_itens; }
    // Only the value column takes input.
    static bool PodeEditar(const QString &coluna);
    TQuadroAparencia Aparencia(int linha, const QString &coluna) const;
    // Stores the typed amount rounded to the cent, a negative one as its absolute
    // value, and reads the items again. A text that is no amount raises and stores nothing.
    void GravarValor(int identificador, const QString &digitado);

private:
    std::vector<TModeloPadraoCapitalItem> m_itens;
};
