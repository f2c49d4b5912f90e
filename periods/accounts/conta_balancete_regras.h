#pragma once
// What the account dialogs of the trial balance check and write in common: the
// product groups and their digit rules, the final balance of typed values, the
// accounts of the current quarter and of the chart in force, and the insert of one
// row. The current operator and quarter are the application variables, read at
// each call.
#include "framework/system/kv_system_currency.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace ContaBalanceteRegras {

// Groups 311, 411, 412 and 413, whose analytic accounts have 13 digits.
bool EGrupoProduto(const QString &conta);
// The failed digit rules of a product account, each line followed by a line break;
// empty when the digits from the 10th that the code has are valid.
QString ErrosDigitosProduto(const QString &conta);
// Opening balance plus debit less credit; groups 2 and 3 the other way round.
TKVCurrency SaldoFinal(const QString &conta,
                       const TKVCurrency &saldoAnterior,
                       const TKVCurrency &debito,
                       const TKVCurrency &credito);

// The current quarter's trial balance has the account.
bool ExisteNoBalancete(const QString &conta);
// The chart in force for the current quarter has the account.
bool ExisteNoPlano(const QString &conta);
// The chart's accounts of that length beginning with prefixo, in code order, each
// "account" with its description in the parallel list.
void ContasDoPlano(const QString &prefixo, int tamanho, QStringList &contas, QStringList &descricoes);

struct TValores {
    TKVCurrency SaldoAnterior;
    TKVCurrency Debito;
    TKVCurrency Credito;
    TKVCurrency SaldoFinal;
};
// One row of the current quarter; the caller holds the transaction.
void Inserir(const QString &conta, const QString &descricao, const TValores &valores = {});

// The accounts the current quarter has, read once, for the bulk creations: a row is
// inserted only when the quarter does not have it yet. The caller holds the transaction.
class TContasExistentes {
public:
    TContasExistentes();
    // False, writing nothing, when the quarter already has the account.
    bool Inserir(const QString &conta, const QString &descricao);

private:
    QSet<QString> m_contas;
};

// Texts the dialogs share.
QString MsgJaExiste(const QString &conta);
QString MsgGrupoSem13Digitos(const QString &conta);

} // namespace ContaBalanceteRegras
