#pragma once
// What the IN 20 windows read and store for the current operator and quarter: the
// quarter's tax accounts with the descriptions of the chart in force, an account's
// discrimination rows, the trial-balance amounts of an account, and the saves, each
// in one transaction.
#include "entities/quadros/tributo_conta_base_entity.h"
#include "financial/in20/tributo_saldo_base_entity.h"
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

namespace In20Quadro {

struct TContaLinha {
    TTributo_ContaModel Conta;
    // Empty when the quarter's chart lacks the account.
    QString Descricao;
};

// The quarter's accounts in account order.
std::vector<TContaLinha> Contas();
// The account's description in the chart in force ("" when absent).
QString DescricaoConta(const QString &conta);
// True when the quarter already lists the account.
bool ContaJaExiste(const QString &conta);
// The account's discrimination rows in sequence order; an empty REFIS date (null or
// 30/12/1899) reads as no date.
std::vector<TTributo_SaldoModel> Saldos(const QString &conta);
// Start, paid (debit), monetary update (credit) and final balance of the account in
// the quarter's trial balance; none when the account is not there.
struct TSaldosBalancete {
    TKVCurrency Inicial, Pago, Atualizacao, Final;
};
std::optional<TSaldosBalancete> SaldosDoBalancete(const QString &conta);

// Final balance of an account (start - paid + update), rounded to the cent, halves
// to even.
TKVCurrency SaldoFinalConta(TKVCurrency inicial, TKVCurrency pago, TKVCurrency atualizacao);
// Final balance of a discrimination row, exact and not rounded.
TKVCurrency SaldoFinalDiscriminacao(TKVCurrency inicial, TKVCurrency pago, TKVCurrency atualizacao);

// Stores the account row (contaInicial empty: a new row; otherwise the row stored
// under that account, moved to the new number with its stored rows) and replaces its
// discrimination with saldos numbered 1, 2, 3 ... in order. One transaction.
void GravarConta(const TTributo_ContaModel &conta,
                 const QString &contaInicial,
                 const std::vector<TTributo_SaldoModel> &saldos);
// Deletes the account with its discrimination. One transaction.
void ExcluirConta(const QString &conta);

// Every discrimination row of the quarter, in account and sequence order.
std::vector<TTributo_SaldoModel> SaldosDoTrimestre();
// The accounts the rows may be linked to: the quarter's accounts described by a chart.
QList<QPair<QString, QString>> ContasVinculaveis();
// Stores the quarter's rows again, each as the next row of its (possibly new) account.
// One transaction.
void Vincular(const std::vector<TTributo_SaldoModel> &saldos);

} // namespace In20Quadro
