#pragma once
// The operator's participations in controlled or affiliated companies, part of the
// solvency statement (Solvencia_Participacao).
#include "entities/quadros/solvencia_participacao_base_entity.h"

class TSolvencia_ParticipacaoDAL : public TSolvencia_ParticipacaoBaseDAL {
public:
    // True when the current operator and quarter hold a participation with the
    // model's CNPJ and company type (the model's own operator and quarter are not used).
    bool ExisteSolvenciaParticipacao(const TSolvencia_ParticipacaoModel &model);
    // True when the current operator and quarter hold a participation with that CNPJ,
    // of either company type.
    bool ExisteSolvenciaParticipacao(const QString &CNPJ);
};

class TSolvencia_ParticipacaoBLL : public TSolvencia_ParticipacaoBaseBLL {
public:
    // The participation's rules; replaces the generated checks and adds to the list as it is.
    bool IsValid(TSolvencia_ParticipacaoModel &model, bool isInserting) override;
};

using TSolvencia_Participacao =
    TKVEntityFacade<TSolvencia_ParticipacaoModel, TSolvencia_ParticipacaoDAL, TSolvencia_ParticipacaoBLL>;
