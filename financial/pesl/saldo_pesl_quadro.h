#pragma once
// The PESL balance by maturity of one contract ("PRE" or "POS") of the current
// operator and quarter as its window edits it: the three maturities with their SUS,
// own and assumed parts and the sums of each column. Values are never negative.
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TSaldoPeslLinha {
    int sequencia = 0;
    QString descricao;
    TKVCurrency psus;
    TKVCurrency pcpo;
    TKVCurrency pcao;
};

class TSaldoPeslQuadro {
public:
    explicit TSaldoPeslQuadro(const QString &contrato);

    // The template rows of the current quarter, made when it has none.
    static void PrepararTrimestre();
    // The value columns, in order.
    static QStringList ColunasValor();

    void Carregar();
    const QString &Contrato() const { return m_contrato; }
    const std::vector<TSaldoPeslLinha> &Linhas() const { return m_linhas; }
    TKVCurrency Total(const QString &coluna) const;
    static bool PodeEditar(const QString &coluna);
    TQuadroAparencia Aparencia(int linha, const QString &coluna) const;
    // Stores the typed amount rounded to the cent, a negative one as its absolute value,
    // and reads the rows again. A text that is no amount, another column or a row that
    // is gone raises and stores nothing.
    void GravarValor(int sequencia, const QString &coluna, const QString &digitado);

private:
    static TKVCurrency valor(const TSaldoPeslLinha &l, const QString &coluna);
    QString m_contrato;
    std::vector<TSaldoPeslLinha> m_linhas;
};
