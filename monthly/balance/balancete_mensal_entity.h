#pragma once
// One row of a monthly trial balance carried into TBalanceteMensalDAO::Update.
#include "framework/system/kv_system_currency.h"

#include <QString>

struct TBalanceteMensalEntity {
    QString Competencia_mensal_id;
    QString Conta;
    QString Descricao;
    TKVCurrency Saldo_Inicial;
    TKVCurrency Credito;
    TKVCurrency Debito;
    TKVCurrency Saldo_Final;
};
