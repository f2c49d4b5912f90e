#pragma once
// The profit-and-loss lines of a quarter: the total line '99', the layout year of the
// reference lines and the sign each line's description demands.
#include "entities/quadros/lucro_prejuizo_base_entity.h"
#include "framework/system/kv_system_currency.h"

#include <QString>

class TLucro_PrejuizoDAL : public TLucro_PrejuizoBaseDAL {
public:
    // valor of line '99' := the sum of lines '01' to '09' (Null counting 0), line '07'
    // left out from 201601 on; 0 when no line has a value. One transaction.
    void Recalcular(const QString &OperadoraID, const QString &TrimestreID);
};

namespace LucroPrejuizo {

// "2008" up to 201504, "2016" from 201601: the set of TB_Lucro_Prejuizo lines.
QString AnoLayout(const QString &trimestre);
// A description with "(-)" holds a negative amount, one with "(+)" a positive one
// ("(-)" wins when both appear); any other line keeps the sign typed.
TKVCurrency AplicarSinal(const QString &descricao, const TKVCurrency &valor);
// The total line, whose description is "Total" (blanks and case ignored).
bool LinhaTotal(const QString &descricao);

} // namespace LucroPrejuizo
