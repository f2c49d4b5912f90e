#pragma once
// The monthly cash flow (table fluxo_caixa_mensal): one value per line of a period,
// lines 100, 200 and 300 the totals of their groups and 400 the net cash.
#include "framework/system/kv_system_currency.h"

#include <QString>

class TFluxoCaixaMensalDAO {
public:
    void RecalcularTotais(const QString &CompetenciaMensalID);
    void ZerarValores(const QString &CompetenciaMensalID);
    // A code without a line changes nothing.
    void UpdateValor(const QString &CompetenciaMensalID, const QString &Codigo, const TKVCurrency &valor);
    // The sum of lines 100, 200 and 300; 0 when the period has none.
    TKVCurrency GetTotal(const QString &CompetenciaMensalID);
    // Negative on a line whose description holds "(-)", positive on any other, rounded
    // to two decimals.
    static TKVCurrency TrocarSinalPelaDescricao(const QString &descricao, const TKVCurrency &valor);
};
