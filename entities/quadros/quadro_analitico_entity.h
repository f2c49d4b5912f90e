#pragma once
// Grouping of contracts into the risk pool (quarters from 201701): rows 80, 81 and the
// total row -1 of each operator and quarter.
#include "entities/quadros/quadro_analitico_base_entity.h"
#include "framework/system/kv_system_currency.h"

#include <QStringList>

class TQuadroAnaliticoDAL : public TQuadroAnaliticoBaseDAL {
public:
    // The quarter's three rows (codes 80, 81, -1), four amounts 0 and the two ceded
    // co-responsibility amounts empty. All or nothing: a quarter that already has its
    // rows is refused by the unique constraint and keeps what it had.
    void CriarNovo(const QString &id_operadora, const QString &id_trimestre);
    // The amount column FieldName (one of ColunasValor, case ignored) of the current
    // operator and quarter's total row; 0 when there is none. Any other name raises EKVError.
    TKVCurrency GetTotal(const QString &FieldName);

    static const QStringList &ColunasValor();
};
