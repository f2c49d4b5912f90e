#pragma once
// Parcel 2 of the credit-risk capital of a quarter: the five amounts of the
// investment funds, one per template field Campo1 to Campo5 (column VL_CAMPO1 to VL_CAMPO5).
#include "framework/system/kv_system_currency.h"

#include <QString>

class TFundosInvestimentosCRCEntity {
public:
    QString ID_OPERADORA;
    QString ID_TRIMESTRE;
    TKVCurrency VL_CAMPO1;
    TKVCurrency VL_CAMPO2;
    TKVCurrency VL_CAMPO3;
    TKVCurrency VL_CAMPO4;
    TKVCurrency VL_CAMPO5;
};
