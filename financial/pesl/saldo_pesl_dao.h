#pragma once
// The balance of the claims provision by maturity: the quarter's template rows (three
// maturities for contracts with pre- and with post-established price) and the totals
// the financial validator compares with the trial balance.
#include "framework/system/kv_system_currency.h"

#include <QString>

class TSaldoPeslDAO {
public:
    // Replaces the quarter's rows by the six template rows with every value 0: the
    // delete and the inserts in one transaction that joins the caller's, so a failure
    // keeps the rows that were there.
    void CriarTemplate(const QString &operadoraId, const QString &trimestre);
    // The quarter has at least one row. A database error raises.
    bool ExisteTemplate(const QString &operadoraId, const QString &trimestre);
    // Deletes the quarter's rows. A database error raises.
    void ExcluirTemplate(const QString &operadoraId, const QString &trimestre);
    // Aviso "SUS": the sum of the SUS part; "OUTROS": the sums of the own and the
    // assumed parts. Of the contracts "PRE" or "POS"; 0 without rows. Any other word
    // (the case counts) raises.
    TKVCurrency GetTotalPre(const QString &operadoraId, const QString &trimestre, const QString &Aviso);
    TKVCurrency GetTotalPos(const QString &operadoraId, const QString &trimestre, const QString &Aviso);

private:
    TKVCurrency
    total(const QString &operadoraId, const QString &trimestre, const QString &aviso, const QString &contrato);
};
