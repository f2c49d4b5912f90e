#pragma once
// Payables by due date from 200901: the computed cells of a quarter.
#include "entities/quadros/idade_saldo_passivo_in24_base_entity.h"

#include <QString>

class TIdade_Saldo_Passivo_IN24DAL : public TIdade_Saldo_Passivo_IN24BaseDAL {
public:
    // In every row total_plano and total_nao_plano := the sums of their groups, then
    // row 9999 := column sums of rows 0 to 366 (so its own old values never count).
    // One transaction; a quarter without rows is left untouched.
    void Totalizar(const QString &id_operadora, const QString &id_trimestre);
};
