#pragma once
// The liability adequacy test of the current operator and quarter as its window edits
// it: the four groupings in stored order, every column but the description taking
// input; the yes/no columns hold "S" or "N", the percentages and the amount are exact.
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

struct TTapLinha {
    qint64 id = 0;
    QMap<QString, QString> textos;      // by upper-case column
    QMap<QString, TKVCurrency> valores; // by upper-case column
};

class TTapQuadro {
public:
    static QStringList ColunasTexto();  // DESCRICAO, TIPOAGREGACAOCONTRATO, METODOINTERPOLACAO
    static QStringList ColunasSimNao(); // AJUSTEBIOMETRICO, UTILIZAFAIXAETARIA
    static QStringList ColunasValor();  // the four percentages and ESTIMATIVACONCCORENTE

    // Creates the four rows when the quarter has none, then reads them.
    void Carregar();
    const std::vector<TTapLinha> &Linhas() const { return m_linhas; }
    static bool PodeEditar(const QString &coluna);
    TQuadroAparencia Aparencia(int linha, const QString &coluna) const;
    // Stores the typed text: for a yes/no column "S"/"Sim" or "N"/"Não" (case ignored),
    // for an amount column an amount rounded to the cent, for a text column at most its
    // length. Anything else raises and stores nothing; the rows are read again after.
    void Gravar(qint64 id, const QString &coluna, const QString &digitado);

private:
    std::vector<TTapLinha> m_linhas;
};
