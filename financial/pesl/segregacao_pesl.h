#pragma once
// The PESL segregation of the current operator and quarter (until 2021): the claims
// provision notified within the window of days and earlier, for the own portfolio
// and, from 201801, for the assumed co-responsibility portfolio; the window follows
// from the beneficiaries at the end of the previous year.
#include "framework/system/kv_system_currency.h"

#include <QString>

class TSegregacaoPESL {
public:
    struct TValores {
        TKVCurrency ate;    // Valor_Ate_30dias
        TKVCurrency mais;   // Valor_Mais_30dias
        TKVCurrency ateCA;  // Valor_Ate_30diasCA
        TKVCurrency maisCA; // Valor_Mais_30diasCA
    };

    // The first quarter with the assumed co-responsibility portfolio.
    static QString PrimeiroTrimestreCorresp() { return QStringLiteral("201801"); }

    // Reads the quarter's row, writing one with both own values 0 when it has none,
    // and the beneficiaries of the previous exercise (a negative count reads 0).
    void Carregar();

    bool ComCorresponsabilidade() const;
    const TValores &Valores() const { return m_valores; }
    int QtdBeneficiario() const { return m_qtd; }
    int Dias() const { return DiasDe(m_qtd); }
    // 60 days below 100000 beneficiaries, else 30.
    static int DiasDe(int qtdBeneficiario);
    // "2017" for a quarter of 2018.
    QString ExercicioAnterior() const;

    TKVCurrency TotalPropria() const { return m_valores.ate + m_valores.mais; }
    TKVCurrency TotalAssumida() const { return m_valores.ateCA + m_valores.maisCA; }
    TKVCurrency TotalAte() const { return m_valores.ate + m_valores.ateCA; }
    TKVCurrency TotalMais() const { return m_valores.mais + m_valores.maisCA; }
    TKVCurrency Total() const { return TotalAte() + TotalMais(); }

    // The captions of the window with the window of days of count.
    QString RotuloQuantidade() const; // without the closing colon
    static QString RotuloAte(int dias);
    static QString RotuloMais(int dias);
    static QString Rodape(int dias);

    // Stores the typed count (digits, thousands points allowed) and the typed amounts,
    // rounded to the cent, in one transaction, then reads them again. A text that is
    // no count or no amount raises and changes nothing. The co-responsibility values
    // are stored only from 201801.
    void
    Salvar(const QString &qtd, const QString &ate, const QString &mais, const QString &ateCA, const QString &maisCA);

private:
    TValores m_valores;
    int m_qtd = 0;
};
