#pragma once
// The IN 20 tax rows (Tributo_Conta, Tributo_Saldo) of the current operator in one
// quarter as the opening position of another: final balances become the opening ones,
// the quarter's payments and adjustments start at 0, the parcels still due are those
// not paid. One transaction: a failure leaves the target as it was.
#include <QString>

class TCopiarIn20TributoConta {
public:
    // Quarters YYYYQQ. True, or raises: the source has no rows ("O Trimestre Anterior
    // YYYY/QQ não está cadastrado."), the target could not be cleared, or a row could
    // not be written.
    bool Copiar(const QString &TrimestreTarget, const QString &TrimestreSource);
};
