#pragma once
// The profit-and-loss quadro of one operator and quarter as its window edits it: the
// lines of the quarter's layout year, which cell takes input, and saving a typed
// amount with the sign of its line and the new total.
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <optional>
#include <vector>

struct TLucroPrejuizoLinha {
    QString identificador;
    QString descricao; // of the layout's reference line
    std::optional<TKVCurrency> valor;
    bool total = false;
};

class TLucroPrejuizoQuadro {
public:
    TLucroPrejuizoQuadro(const QString &operadora, const QString &trimestre);

    const QString &Operadora() const { return m_operadora; }
    const QString &Trimestre() const { return m_trimestre; }

    // The quarter's lines joined with the reference lines of its layout year, in
    // their order. The window neither adds nor removes lines.
    void Carregar();
    const std::vector<TLucroPrejuizoLinha> &Linhas() const { return m_linhas; }

    // Only the column valor of a line other than the total takes input.
    bool PodeEditar(int linha, const QString &coluna) const;
    // Every cell of the total line in the total colour; the others, but the
    // description, in the input colour.
    TQuadroAparencia Aparencia(int linha, const QString &coluna) const;

    // Stores the typed amount rounded to the cent (halves to the even cent) with the
    // sign the line demands, then recomputes the total, in one transaction, and reads
    // the lines again. The total line, a text that is no amount or a database failure
    // raises EKVError and changes nothing.
    void GravarValor(const QString &identificador, const QString &digitado);

private:
    QString m_operadora;
    QString m_trimestre;
    std::vector<TLucroPrejuizoLinha> m_linhas;
};
