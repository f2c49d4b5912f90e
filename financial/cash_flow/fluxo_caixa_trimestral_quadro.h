#pragma once
// The quarterly cash flow of one operator and quarter as its window edits it: the
// lines of the quarter's layout year with their reference descriptions, which cells
// take input, saving a typed amount with the sign of its description and the new
// totals, and filling every amount from the month-by-month detail.
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <optional>
#include <vector>

struct TFluxoCaixaTrimestralLinha {
    QString identificador;
    QString sequencia;
    QString codigo;
    QString descricao; // of the layout's reference line
    std::optional<TKVCurrency> valor;
    bool total = false;
};

class TFluxoCaixaTrimestralQuadro {
public:
    TFluxoCaixaTrimestralQuadro(const QString &operadora, const QString &trimestre);

    // "2008" up to 201504, "2016" from 201601.
    static QString AnoLayout(const QString &trimestre);
    // The group totals A00, B00, C00 and the grand total T00.
    static bool LinhaTotal(const QString &sequencia);

    // The quarter's lines joined with the reference lines of its layout year by
    // sequence, in sequence order. The window neither adds nor removes lines.
    void Carregar();
    const std::vector<TFluxoCaixaTrimestralLinha> &Linhas() const { return m_linhas; }

    // Only the column valor of a line that is not a total takes input.
    bool PodeEditar(int linha, const QString &coluna) const;
    // Amount cells in the input colour; every cell of a total line in the total colour
    // and bold; a negative amount in red.
    TQuadroAparencia Aparencia(int linha, const QString &coluna) const;

    // Stores the typed amount rounded to the cent with the sign of its description
    // ("(-)": negative, else positive), then recomputes the totals, in one transaction,
    // and reads the lines again. A total line, a text that is no amount or a database
    // failure raises EKVError and changes nothing.
    void GravarValor(const QString &identificador, const QString &digitado);

    // False when the monthly amounts of the quarter add up to zero.
    bool DetalhadoPreenchido() const;
    // Every line's amount, totals included, becomes the sum of its three months; the
    // totals are not recomputed. Then the lines are read again.
    void TotalizarPeloDetalhado();

private:
    QString m_operadora;
    QString m_trimestre;
    std::vector<TFluxoCaixaTrimestralLinha> m_linhas;
};
