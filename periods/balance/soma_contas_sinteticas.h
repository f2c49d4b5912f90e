#pragma once
// The roll-up of a trial balance's analytic accounts into their synthetic parents,
// shared by the quarterly and the monthly recalculations: every prefix of an analytic
// account collects its amounts, the 12-character level only under 4615, and the
// compensation groups 19 and 29 stop there (groups 1 and 2 take nothing from them).
#include "framework/files/kv_patterns.h"
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

struct TSomasConta {
    TKVCurrency SaldoInicial;
    TKVCurrency Debito;
    TKVCurrency Credito;
    TKVCurrency SaldoFinal;
};

class TKVQuery;

// The accounts of a trial balance split by movement: an account has movement when any
// of its four amounts is not 0.
struct TContasPorMovimento {
    QStringList ComMovimento; // sorted
    QStringList SemMovimento; // as read
};

struct TContaAnaliticaValores {
    QString Conta;
    TSomasConta Valores;
};

namespace SomaContasSinteticas {

// contas: the 9- and 13-character accounts, in descending order. A 9-character account
// that has 13-character accounts below it is passed over (they carry its detail).
// progresso(i) is called with the 1-based position of every account.
std::map<QString, TSomasConta> Somar(const QList<TContaAnaliticaValores> &contas,
                                     const std::function<void(int)> &progresso = {});

// True when a code of the sorted list begins with prefixo.
bool TemContaAbaixo(const QStringList &ordenadas, const QString &prefixo);

// Every row of the open query: the account in colunaConta, the amounts in colunasValor.
TContasPorMovimento SepararPorMovimento(TKVQuery &contas, const QString &colunaConta, const QStringList &colunasValor);

// Hands each account without movement and without a moving account below it to
// excluir; the subject's Max and Position follow the candidates, notified every cada.
void ExcluirSemContaAbaixo(TSubject &subject,
                           const TContasPorMovimento &contas,
                           int cada,
                           const std::function<void(const QString &)> &excluir);

} // namespace SomaContasSinteticas
