#pragma once
// The ageing quadro of one operator and quarter as a window edits it: both sides'
// rows as stored, which cells take input, how each cell looks, and saving a typed
// cell with the recalculation of the computed cells.
#include "financial/ageing/idade_saldo_layout.h"
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

struct TIdadeSaldoLinha {
    int dias = 0;
    QString descricao;
    // Money cells by column name in lower case; no value for a Null cell.
    QHash<QString, std::optional<TKVCurrency>> valores;

    std::optional<TKVCurrency> Valor(const QString &coluna) const;
};

class TIdadeSaldoQuadro {
public:
    TIdadeSaldoQuadro(TIdadeSaldoVersao versao, const QString &operadora, const QString &trimestre);

    const TIdadeSaldoLayout &Layout() const { return m_layout; }
    const QString &Operadora() const { return m_operadora; }
    const QString &Trimestre() const { return m_trimestre; }

    // Reads both sides' rows of the quarter, ordered by dias, without the rows the
    // window leaves out. A quarter without rows gives empty sides.
    void Carregar();
    const std::vector<TIdadeSaldoLinha> &Linhas(TIdadeSaldoLado lado) const;

    // An input column of the grid in a row that is not computed.
    bool PodeEditar(TIdadeSaldoLado lado, int linha, const QString &coluna) const;
    TQuadroAparencia Aparencia(TIdadeSaldoLado lado, int linha, const QString &coluna) const;

    // Stores the typed amount rounded to the cent (halves to the even cent) in the
    // row dias, then recomputes the side's computed cells, all in one transaction,
    // and reads the quarter again. A cell that takes no input, a text that is no
    // amount or a database failure raises EKVError and changes nothing.
    void GravarCelula(TIdadeSaldoLado lado, int dias, const QString &coluna, const QString &digitado);

private:
    std::vector<TIdadeSaldoLinha> carregarLado(TIdadeSaldoLado lado) const;

    TIdadeSaldoLayout m_layout;
    QString m_operadora;
    QString m_trimestre;
    std::vector<TIdadeSaldoLinha> m_pagar;
    std::vector<TIdadeSaldoLinha> m_receber;
};
