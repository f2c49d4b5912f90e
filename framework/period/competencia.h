#pragma once
// The period classes callers use: month and quarter operations by class name,
// e.g. TCompetenciaTrimestral::GetAnterior("202401").
#include "framework/period/zq_competencia_mensal_base.h"
#include "framework/period/zq_competencia_trimestral_base.h"

class TCompetenciaMensal : public TZQVigenciaMensalBase {};

class TCompetenciaTrimestral : public TZQVigenciaTrimestralBase {};
