#pragma once
// Totals of the co-responsibility segregation (SegregacaoCorresp) over the movement
// codes 82 and 83; the total row (code -1) never enters them.
#include "entities/quadros/segregacao_corresp_base_entity.h"
#include "framework/system/kv_system_currency.h"

class TSegregacaoCorresponsabilidadeBaseDAL {};

class TSegregacaoCorresponsabilidadeDAL : public TSegregacaoCorresponsabilidadeBaseDAL {
public:
    // Sum of DespesaESAvisado of that operator and quarter; 0 when none.
    TKVCurrency GetTotalDespesaEventoAvisado(const QString &ID_Operadora, const QString &ID_Trimestr);
    // Sum of PEONA of that operator and quarter; 0 when none.
    TKVCurrency GetTotalGlosaRecuperacaoVarPEONA(const QString &ID_Operadora, const QString &ID_Trimestr);

private:
    TKVCurrency total(const QString &column, const QString &ID_Operadora, const QString &ID_Trimestr);
};
