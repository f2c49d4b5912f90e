#pragma once
// The contract-grouping quadro (QuadroAnalitico) of the current operator and quarter
// as its window edits it: rows 80 and 81 with their catalogue descriptions and the
// total line -1, six amounts each. A typed amount is stored at once and the total
// line, the sum of the other rows, is stored with it.
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct TLinhaAgrupamentoContrato {
    int Id = 0;
    int Codigo = 0;
    QString Descricao;
    // In the order of TAgrupamentoContratoQuadro::Colunas().
    std::array<TKVCurrency, 6> Valores;
};

class TAgrupamentoContratoQuadro {
public:
    static constexpr int CodigoTotal = -1;
    // The six amount columns: adhesion premiums, ceded co-responsibility and known
    // claims, then the same three of business plans.
    static const QStringList &Colunas();
    // The ceded co-responsibility columns are shown from 201901 on.
    static bool MostraCorrespCedida(const QString &Trimestre);

    // Creates the quarter's three rows when it has none, then reads them in the order
    // they were created (80, 81, total).
    void Carregar();
    const std::vector<TLinhaAgrupamentoContrato> &Linhas() const { return m_linhas; }
    // Only the amounts of the rows other than the total line take input.
    bool PodeEditar(int linha, const QString &coluna) const;
    TQuadroAparencia Aparencia(int linha, const QString &coluna) const;
    // Stores the typed amount (rounded to the cent) and the recomputed total line in
    // one transaction, then reads the rows again. A text that is no amount, or a cell
    // that takes no input, raises EKVError and stores nothing.
    void GravarValor(int linha, const QString &coluna, const QString &texto);

private:
    std::vector<TLinhaAgrupamentoContrato> ler() const;
    std::vector<TLinhaAgrupamentoContrato> m_linhas;
};
