#pragma once
// The capital totals of the operator in a quarter: total, used and remaining quotas,
// whether the capital is widely held, and the technical responsible's data.
#include "entities/registration/acionista_total_base_entity.h"

class TAcionista_TotalDAL : public TAcionista_TotalBaseDAL {
public:
    // Fills the model with the current operator and quarter's totals row; without
    // such a row the model is left as it was.
    void GetAcionistaTotal(TAcionista_TotalModel &Model);
};

class TAcionista_TotalBLL : public TAcionista_TotalBaseBLL {};

using TAcionista_Total = TKVEntityFacade<TAcionista_TotalModel, TAcionista_TotalDAL, TAcionista_TotalBLL>;
