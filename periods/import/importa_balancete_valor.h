#pragma once
// How the trial-balance import reads an amount field of a line: signs written
// as parentheses, trailing signs or D/C letters, Brazilian or international
// separators, "R$". The last '.' or ',' is the decimal mark and decimals
// beyond two are cut.
#include "framework/system/kv_system_currency.h"

#include <QString>

struct TValorBalancete {
    TKVCurrency Valor;
    // False when the text did not convert (the value is then 0).
    bool Convertido = true;
    // The last separator is followed by exactly three digits ("1.234"), so the
    // amount may have been written with a thousands mark and no decimals.
    bool TresDigitosAposSeparador = false;
};

namespace ImportaBalanceteValor {

// saldo: a balance field (opening or final balance), whose D or C gives the
// sign by the account's group; otherwise a movement field (debits, credits),
// whose letters carry no sign.
TValorBalancete Ler(const QString &texto, const QString &conta, bool saldo);

} // namespace ImportaBalanceteValor
