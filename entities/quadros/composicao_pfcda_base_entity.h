#pragma once
// Table ComposicaoPFCDA: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

namespace ComposicaoPFCDATable {
const TKVTableDescription &Description();
}
