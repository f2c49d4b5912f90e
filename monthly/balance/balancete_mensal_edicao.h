#pragma once
// The rules of the monthly trial-balance view, without drawing: which accounts take
// amounts, storing a typed row with its closing balance, carrying a change up to the
// parent accounts, and including or deleting an account. A refusal comes back as the
// message the view shows (title "Atenção"); database errors raise.
#include "monthly/balance/balancete_mensal_entity.h"

#include <QList>
#include <QString>
#include <QStringList>

// One row of the grid.
struct TBalanceteMensalLinha {
    int Digitos = 0;
    TBalanceteMensalEntity Conta;
};

class TBalanceteMensalEdicao {
public:
    explicit TBalanceteMensalEdicao(const QString &CompetenciaMensalID) : m_id(CompetenciaMensalID) {}

    // The rows whose account begins with a digit from primeiro to ultimo, by code.
    QList<TBalanceteMensalLinha> Ler(QChar primeiro, QChar ultimo);

    // Stores the typed opening, debit and credit of the account (debit and credit made
    // positive, everything rounded to cents), its closing balance, and carries the
    // change up to its parents, in one transaction. Empty when stored, else the refusal.
    QString Gravar(const QString &Conta,
                   const TKVCurrency &SaldoInicial,
                   const TKVCurrency &Debito,
                   const TKVCurrency &Credito);

    // Adds the difference between the account's stored amounts and anterior to each of
    // its parents. Empty when done; the internal-failure message when the account is missing.
    QString AtualizarSuperiores(const QString &Conta, const TBalanceteMensalEntity &anterior);

    // Empty when an account may be included below Conta (the current row); the refusal otherwise.
    QString PodeIncluir(const QString &Conta);
    // Empty when Conta may be deleted; the refusal otherwise.
    QString PodeExcluir(const QString &Conta);
    // "Deseja excluir a conta do Balancete ?" with the account's code and description.
    static QString PerguntaExcluir(const QString &Conta, const QString &Descricao);
    // Deletes the account (an 8-digit one with its 9-digit accounts), taking its amounts
    // off its parents, in one transaction.
    void Excluir(const QString &Conta);

    // The closing balance: opening + debit - credit, or opening - debit + credit for
    // groups 2 and 3, rounded to cents.
    static TKVCurrency SaldoFinal(const QString &Conta,
                                  const TKVCurrency &SaldoInicial,
                                  const TKVCurrency &Debito,
                                  const TKVCurrency &Credito);
    // The parents' codes of a change in Conta: its prefixes from the longest, without
    // the 12-character one (unless it begins with 4615), ending at "19" or "29".
    static QStringList Superiores(const QString &Conta);

private:
    QString m_id;
};
