#pragma once
// Deletion of the monthly accounts without movement: an account whose four amounts
// are 0 goes unless an account below it (its code a prefix of theirs) has an amount.
#include "framework/files/kv_patterns.h"

#include <QString>

class TExcluirContaSemMovimentoService : public TSubject {
public:
    // One transaction: any failure raises "Erro ao exluir contas sem movimento. " with
    // the cause on the next line, and nothing is deleted.
    void Executar(const QString &CompetenciaMensalID);

    static constexpr int Notificar = 31;
};
