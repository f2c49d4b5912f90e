#pragma once
// One quarter's trial balance of one operator, read once and kept in memory, so that
// the checks that only read or sum accounts ask the database once per run.
#include "framework/system/kv_system_currency.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct TContaBalancete {
    QString Conta;
    QString Descricao;
    TKVCurrency SaldoAnterior;
    TKVCurrency Debito;
    TKVCurrency Credito;
    TKVCurrency SaldoFinal;
};

class TBalanceteTrimestre {
public:
    // Replaces what is held by the rows of that operator and quarter, in account order.
    void Carregar(const QString &operadora, const QString &trimestre);
    bool Carregado() const { return m_carregado; }
    bool Vazio() const { return m_contas.empty(); }
    // The rows in account order (as the database orders id_conta).
    const std::vector<TContaBalancete> &Contas() const { return m_contas; }
    // The account of exactly that code, nullptr when absent.
    const TContaBalancete *Conta(const QString &conta) const;
    // 0 for an absent account.
    TKVCurrency SaldoFinal(const QString &conta) const;
    TKVCurrency SaldoAnterior(const QString &conta) const;
    // Sum of the final balances of the listed accounts; a code listed twice counts once,
    // as an account matches a list of alternatives once.
    TKVCurrency SomaSaldoFinal(const QStringList &contas) const;

private:
    std::vector<TContaBalancete> m_contas;
    QHash<QString, int> m_indice;
    bool m_carregado = false;
};
