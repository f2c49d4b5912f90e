#pragma once
// Table Intercambio: its model and the generated data-access and business-rule classes.
// The model declares no key (the table's IntercambioID stays outside it), so the
// key-based operations of the entity manager refuse it.
#include "entities/model/kv_entity_base.h"

class TIntercambioModel : public TKVTableModel {
public:
    TIntercambioModel();
    static const TKVTableDescription &Description();
};

using TIntercambioBaseDAL = TKVBaseDAL<TIntercambioModel>;
using TIntercambioBaseBLL = TKVBaseBLL<TIntercambioModel>;
