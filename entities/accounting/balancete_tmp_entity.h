#pragma once
// The work table of the trial-balance import: one row per line being imported or
// checked again, with the finding the checking passes attached to it.
#include "entities/accounting/balancete_tmp_base_entity.h"

#include <QString>

class TBalanceteTMPDAL : public TBalanceteTMPBaseDAL {
public:
    // True when a line of that period has the account, whatever its operator.
    bool ContaExists(const QString &conta, const QString &trimestre);
    // Deletes the operator's lines of that period that carry a finding ("E" or "A").
    void DeleteErrosEAlertas(const QString &trimestre, const QString &operadoraID);
};

// The generated checks and defaults are the whole rule.
using TBalanceteTMPBLL = TBalanceteTMPBaseBLL;

using TBalanceteTMP = TKVEntityFacade<TBalanceteTMPModel, TBalanceteTMPDAL, TBalanceteTMPBLL>;
