#pragma once
// The quarterly cash flow by month of one operator and quarter as its window edits
// it: the three month values of each line, which cells take input, and saving a
// typed value with the signs of its line and the new section totals.
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

struct TFluxoCaixaMensalLinha {
    QString identificador;
    QString sequencia;
    QString descricao;
    std::array<std::optional<TKVCurrency>, 3> meses; // Valor_Mes1 to Valor_Mes3
    bool total = false;
};

class TFluxoCaixaMensalQuadro {
public:
    TFluxoCaixaMensalQuadro(const QString &operadora, const QString &trimestre);

    // The month columns, in order.
    static const QStringList &ColunasMeses();
    // The names of the quarter's three months from characters 5 and 6 of the quarter
    // ("02": Abril, Maio, Junho); empty for another quarter number.
    static QStringList NomesMeses(const QString &trimestre);
    // The section totals and the financing header: A00, B00, C00, C and T00.
    static bool LinhaTotal(const QString &sequencia);

    // The quarter's lines in their order.
    void Carregar();
    const std::vector<TFluxoCaixaMensalLinha> &Linhas() const { return m_linhas; }

    // Only the month columns of a line that is not a total take input.
    bool PodeEditar(int linha, const QString &coluna) const;
    // Month cells in the input colour; every cell of a total line in the total
    // colour and bold; a negative amount in red.
    TQuadroAparencia Aparencia(int linha, const QString &coluna) const;

    // Stores the typed value in its month and brings the other two months of the line
    // to the sign its description demands ("(-)": outflow), each rounded to the cent,
    // then recomputes the monthly totals, in one transaction, and reads the lines
    // again. A total line, a text that is no amount or a database failure raises
    // EKVError and changes nothing.
    void GravarValor(const QString &identificador, const QString &coluna, const QString &digitado);

private:
    int mes(const QString &coluna) const;

    QString m_operadora;
    QString m_trimestre;
    std::vector<TFluxoCaixaMensalLinha> m_linhas;
};
