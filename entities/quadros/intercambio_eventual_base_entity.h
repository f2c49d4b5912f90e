#pragma once
// Table Intercambio_Eventual: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TIntercambio_EventualModel : public TKVTableModel {
public:
    TIntercambio_EventualModel();
    static const TKVTableDescription &Description();
};

using TIntercambio_EventualBaseDAL = TKVBaseDAL<TIntercambio_EventualModel>;
using TIntercambio_EventualBaseBLL = TKVBaseBLL<TIntercambio_EventualModel>;
