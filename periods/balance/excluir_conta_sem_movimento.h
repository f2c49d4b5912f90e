#pragma once
// Deletion of the accounts without movement: an account whose four amounts are 0 is
// deleted unless an account under it (its code a prefix of theirs) has an amount.
#include "framework/files/kv_patterns.h"

#include <QString>

class TExcluirContaSemMovimento : public TSubject {
public:
    // True when done. One transaction: any failure raises "Erro ao exluir contas. "
    // with the cause on the next line, and nothing is deleted.
    bool ExcluirContasSemMovimento(const QString &ID_operadora, const QString &ID_Trimestre);

    // Records between two notifications.
    static constexpr int Notificar = 101;
};
