#pragma once
// Table Tributo_Saldo: the discrimination rows of an IN 20 tax account, with the
// generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TTributo_SaldoModel : public TKVTableModel {
public:
    TTributo_SaldoModel();
    static const TKVTableDescription &Description();
};

using TTributo_SaldoBaseDAL = TKVBaseDAL<TTributo_SaldoModel>;
using TTributo_SaldoBaseBLL = TKVBaseBLL<TTributo_SaldoModel>;
