#pragma once
// Lines of the solvency statement of a quarter (Solvencia_Patrimonio).
#include "entities/quadros/solvencia_patrimonio_base_entity.h"

class TSolvencia_PatrimonioDAL : public TSolvencia_PatrimonioBaseDAL {
public:
    // When the operator's modality changes to or from "SGSAU", rewrites the month
    // counts in the descriptions of lines 4 to 7 of the current quarter (12/36 months
    // become 36/60 and back). All lines change in one transaction, or none.
    void CorrigirDescricoes(const QString &ModalidadeIDAnterior, const QString &ModalidadeIDAtual);
};
