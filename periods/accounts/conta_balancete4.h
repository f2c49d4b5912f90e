#pragma once
// Inclusion of a 4-digit account into a trial balance held at 4 digits: the first
// three digits come from the selected account, the 4th is typed; the account must
// belong to the chart in force.
#include "periods/accounts/conta_balancete_regras.h"

#include <QString>

class TContaBalancete4Inclusao {
public:
    void Iniciar(const QString &contaSelecionada);

    QString id_conta; // the first 3 digits
    QString digito_alteravel;
    QString descricao;
    TKVCurrency saldo_anterior;
    TKVCurrency debito;
    TKVCurrency credito;

    QString Conta() const;
    TKVCurrency saldo_final() const;
    // The first refusal; empty when the account may be included.
    QString Verificar() const;
    void Gravar() const;
};
