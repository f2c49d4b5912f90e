#pragma once
// What each ageing window shows, by chart version, as data: the tables, the grids'
// columns in order, their bands and captions, the cells that take input, the
// computed rows and columns, and what the quarter hides. The windows draw from it
// and the editing rules read it; nothing here knows about widgets.
#include "financial/ageing/idade_saldo_tabelas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One window per chart version of the regulator.
enum class TIdadeSaldoVersao { IN09, IN24, IN36, RN290 };

struct TIdadeSaldoBanda {
    QString caption; // lines joined by '\n'
    int pai = -1;    // index of the group band above it, -1 for a top band
    bool visivel = true;
};

struct TIdadeSaldoColuna {
    QString campo;
    QString caption; // header text of a plain grid ('\n' between lines)
    int banda = -1;  // band of a banded grid
    int largura = 0; // in characters, from the table's description
    bool centralizada = false;
};

struct TIdadeSaldoGrade {
    TIdadeSaldoLado lado = TIdadeSaldoLado::Pagar;
    QString tabela;
    QString titulo; // heading over the grid
    QString aba;    // tab caption in the windows with tabs
    bool comBandas = false;
    int alturaBanda = 0;
    std::vector<TIdadeSaldoBanda> bandas;
    // The columns shown for the quarter, in grid order (dias_descricao first).
    std::vector<TIdadeSaldoColuna> colunas;
    // Shown money columns that take input (every shown money column but the totals).
    QStringList entrada;
    // Computed columns (never edited, total colour) and computed-row descriptions.
    QStringList totais;
    QStringList linhasCalculadas;
    // Rows the window leaves out for the quarter.
    QList<int> diasOcultos;

    bool Mostra(const QString &campo) const;
    bool Entrada(const QString &campo) const;
    bool Total(const QString &campo) const;
    // The description is one of the computed rows (case and surrounding blanks ignored).
    bool LinhaCalculada(const QString &descricao) const;
};

struct TIdadeSaldoLayout {
    TIdadeSaldoVersao versao = TIdadeSaldoVersao::IN09;
    TIdadeSaldoGeracao geracao = TIdadeSaldoGeracao::IN09;
    bool comAbas = false; // a page with tabs "A Pagar" and "A Receber" instead of one panel
    QString informativo;  // the information line at the bottom (empty: none)
    TIdadeSaldoGrade pagar;
    TIdadeSaldoGrade receber;

    const TIdadeSaldoGrade &Grade(TIdadeSaldoLado lado) const
    {
        return lado == TIdadeSaldoLado::Pagar ? pagar : receber;
    }
};

namespace IdadeSaldoLayout {

// The layout of the version's window, adjusted to the quarter.
TIdadeSaldoLayout DaVersao(TIdadeSaldoVersao versao, const QString &trimestre);

} // namespace IdadeSaldoLayout
