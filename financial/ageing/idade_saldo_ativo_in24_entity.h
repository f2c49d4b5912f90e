#pragma once
// Receivables by due date from 200901: the computed rows of a quarter.
#include "entities/quadros/idade_saldo_ativo_in24_base_entity.h"

#include <QString>

class TIdade_Saldo_Ativo_IN24DAL : public TIdade_Saldo_Ativo_IN24BaseDAL {
public:
    // Row 800 (subtotal) := column sums of rows 0 to 366, then row 9999 (balance) :=
    // column sums of rows 800 to 830, over every money column; the per-row total is
    // left as stored. One transaction; a quarter without rows is left untouched.
    void Totalizar(const QString &id_operadora, const QString &id_trimestre);
};
