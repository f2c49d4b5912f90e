/*
 * Masks the registration for display through the shared MascaraMensal::Aplicar.
 */
#include "monthly/period/registro_ans_vo.h"

#include "monthly/period/competencia_mensal_vo.h"

QString TRegistroAnsVO::GetMaskedValue() const { return MascaraMensal::Aplicar(m_value, QStringLiteral("#####-#")); }
