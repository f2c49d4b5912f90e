#pragma once
// Table Solvencia_Participacao: its model and the generated data-access and business-rule classes.
#include "entities/model/kv_entity_base.h"

class TSolvencia_ParticipacaoModel : public TKVTableModel {
public:
    TSolvencia_ParticipacaoModel();
    static const TKVTableDescription &Description();
};

using TSolvencia_ParticipacaoBaseDAL = TKVBaseDAL<TSolvencia_ParticipacaoModel>;
using TSolvencia_ParticipacaoBaseBLL = TKVBaseBLL<TSolvencia_ParticipacaoModel>;
