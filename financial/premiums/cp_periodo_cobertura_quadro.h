#pragma once
// The considerations by coverage period of one operator and quarter as its window
// edits them: the 33 lines (made on first opening when the quarter has none), which
// cell takes input, the column sums, and saving a typed amount, never negative.
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TCPPeriodoCoberturaLinha {
    qint64 id = 0;
    QString identificador;
    QString descricao;
    std::vector<std::optional<TKVCurrency>> valores; // in the order of Colunas()
};

class TCPPeriodoCoberturaQuadro {
public:
    TCPPeriodoCoberturaQuadro(const QString &operadora, const QString &trimestre);

    // MValorEmitido, MValorRecebido, MValorVencido, MValorVencer, then the F columns.
    static const QStringList &Colunas();
    // The line of coverage started in earlier months: its issued and received
    // amounts take no input.
    static bool Bloqueada(const QString &identificador, const QString &coluna);

    // The quarter's lines by Identificador; a quarter without lines gets them first.
    void Carregar();
    const std::vector<TCPPeriodoCoberturaLinha> &Linhas() const { return m_linhas; }
    // The sum of a column over every line (empty amounts count as 0).
    TKVCurrency Total(const QString &coluna) const;

    bool PodeEditar(int linha, const QString &coluna) const;
    // A blocked cell is painted in the total colour and shows no value.
    bool Oculta(int linha, const QString &coluna) const;
    TQuadroAparencia Aparencia(int linha, const QString &coluna) const;

    // Stores the typed amount rounded to the cent; a minus sign is ignored, as the
    // editor ignores that key. A cell that takes no input, a text that is no amount
    // or a database failure raises EKVError and changes nothing.
    void GravarValor(int linha, const QString &coluna, const QString &digitado);

private:
    QString m_operadora;
    QString m_trimestre;
    std::vector<TCPPeriodoCoberturaLinha> m_linhas;
};
