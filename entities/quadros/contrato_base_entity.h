#pragma once
// Table Contrato: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TContratoEntity : public TKVTableModel {
public:
    TContratoEntity();
    static const TKVTableDescription &Description();
};
