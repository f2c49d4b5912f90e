#pragma once
// Table SegregacaoCorresp: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

namespace SegregacaoCorrespTable {
const TKVTableDescription &Description();
}
