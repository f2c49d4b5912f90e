#pragma once
// Restores the chart's accounts deleted from a monthly trial balance: the default
// trial balance is rebuilt and, when asked, every account that had amounts (in the
// chart or not) gets them back; then the balances are recalculated.
#include "framework/files/kv_patterns.h"

#include <QString>

class TRestauraContaExcluidaMensalService : public TSubject {
public:
    // The four steps in one transaction: a failure raises and the trial balance stays as it was.
    void Executar(const QString &CompetenciaMensalID, bool ManterSaldo);

    static constexpr int Notificar = 21;

private:
    void passo(int posicao, const QString &texto);
};
