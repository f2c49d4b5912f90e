#pragma once
// The roll-up of a trial balance's analytic accounts into their synthetic parents,
// shared by the quarterly and the monthly recalculations: every prefix of an analytic
// account collects its amounts, the 12-character level only under 4615, and the
// compensation groups 19 and 29 stop there (groups 1 and 2 take nothing from them).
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

} // namespace SomaContasSinteticas
