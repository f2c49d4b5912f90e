#pragma once
// Considerations to pass on: one value per operator, month and maturity band.
#include "entities/quadros/cp_repassar_base_entity.h"
#include "framework/system/kv_system_currency.h"

class TCPRepassarDAL : public TCPRepassarBaseDAL {
public:
    // Replaces the operator's rows of the quarter's three months by one empty row per
    // band (codes 1, 2, 3, 4 and 7 of the 2016 layout), the last month first. One transaction.
    void CriarEstrutura(const QString &OperadoraID, const QString &TrimestreID);
    void DeletarAnoMes(const QString &OperadoraID, const QString &AnoMes);
    void DeletarTrimestre(const QString &OperadoraID, const QString &Trimestre);
    // Sum of the current operator's values of the month; 0 when none.
    TKVCurrency GetTotal(const QString &AnoMes);
    // The current operator's value of the month and band; 0 when none.
    TKVCurrency GetValor(const QString &AnoMes, const QString &Idenficador);
    // Rebuilds the rows of every stored quarter from 201601 on, carrying each stored
    // value over to the rebuilt row of the same operator, month and band. One transaction.
    void RecriarEstruturaTodosTrimestres();
};
