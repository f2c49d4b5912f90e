#pragma once
// The one-off 2018 co-responsibility quadros, filed with quarter 201904: the ceded
// co-responsibility considerations (CONTRAPCORRESP2018) and the known or notified
// events (CONTRAPEVENTO2018), each with six plan headers, their value lines and the two
// total rows "7" and "8". The current operator and quarter are the application
// variables id_operadora and id_trimestre. Amounts are exact, to the cent.
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// What distinguishes the two tables: their name, four value columns and template.
struct TContrap2018Tabela {
    QString Nome;
    // Coverage with pre-established price (two columns), then with post-established price.
    QStringList Colunas;
    // "conta;plano;movimentacao;descricao" per row, in conta order.
    QStringList Modelo;

    static const TContrap2018Tabela &Contraprestacoes();
    static const TContrap2018Tabela &Eventos();
};

// One stored row of either table; Valores in the order of the table's Colunas.
struct TContrap2018Linha {
    QString Conta;
    QString Plano;
    QString Movimentacao;
    QString Descricao;
    std::array<TKVCurrency, 4> Valores;
};

class TContrapCorresp2018DAL {
public:
    // Replaces the quarter's rows of both tables by their templates, amounts 0. One
    // transaction, which joins the caller's.
    void CriarTrimestre(const QString &Operadora, const QString &Trimestre);
    // True when either table has no row for the current operator and quarter.
    bool TabelaEstaVazia();
    // Row "8" of the considerations: VLPRECCPOS for "PRE", VLPOSCCPOS for "POS" (case
    // ignored); 0 for any other tipo or without the row.
    TKVCurrency GetTotal(const QString &tipo);

    // Stores an amount typed into a value line: signed by its description and rounded
    // to the cent, then both total rows recomputed. Header and total rows, the
    // considerations' "(+) Glosas" lines in their pre-established columns, and any
    // column not of the table raise and change nothing. One transaction. Returns the
    // amount stored.
    TKVCurrency Gravar(const TContrap2018Tabela &tabela,
                       const QString &Operadora,
                       const QString &Trimestre,
                       const QString &Conta,
                       const QString &Coluna,
                       const TKVCurrency &Valor);
    // Row "7" := the column sums of the header and value lines; row "8" := 0 in the
    // first column of each coverage and the coverage's two sums in its second. One
    // transaction, which joins the caller's.
    void RecalcularTotais(const TContrap2018Tabela &tabela, const QString &Operadora, const QString &Trimestre);

    // What the window does when it opens: the templates when either table is empty for
    // the current operator and quarter, then both total rows recomputed. One transaction.
    void Abrir();
    // The quarter's rows of the table in conta order (as text: 1, 11, 12, 13, 2, ...).
    QList<TContrap2018Linha>
    Linhas(const TContrap2018Tabela &tabela, const QString &Operadora, const QString &Trimestre);
    // The account that row "8" shows in the first column of each coverage instead of
    // an amount; empty for every other cell.
    static QString ContaContabilizada(const TContrap2018Tabela &tabela, const QString &Conta, const QString &Coluna);
    // Header and total rows: conta of one character.
    static bool LinhaDeTitulo(const QString &Conta) { return Conta.trimmed().size() == 1; }

    // Negative for a description with "(-)", positive for any other; to the cent.
    static TKVCurrency AplicarSinal(const QString &descricao, const TKVCurrency &valor);
    // Whether a cell takes input: value lines only (two-character conta), and in the
    // considerations not the "(+) Glosas" lines (movimentacao "2") in VLPRECCPRE and VLPOSCCPRE.
    static bool Editavel(const TContrap2018Tabela &tabela,
                         const QString &Conta,
                         const QString &Movimentacao,
                         const QString &Coluna);
};
