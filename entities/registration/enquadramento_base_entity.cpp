/*
 * Accepts any pair without reading it and adds no alert.
 */
#include "entities/registration/enquadramento_base_entity.h"

bool TEnquadramentoBaseBLL::IsValid(const TEnquadramentoModel &EnquadramentoBaseModel)
{
    Q_UNUSED(EnquadramentoBaseModel);
    return true;
}
