#include "entities/quadros/contrato_estipulado_entity.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/apontamento_operadora.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

TKVCurrency TContrato_EstipuladoDAL::GetTotalContratoEstipulado(const QString &OperadoraANS)
{
    // The registration comes from the edit dialog as typed: the cast lets a longer text
    // simply match nothing.
    return KVEntityAmount::DoTrimestre(
        {u"select Total from Contrato_Estipulado where (id_operadora_ans = cast(:pid_operadora_ans as varchar(100))) and"_s,
         u"(id_operadora = :pid_operadora) and (id_trimestre = :pid_trimestre)"_s},
        {{u"pid_operadora_ans"_s, OperadoraANS}}, u"Total"_s, u"consultar o saldo do contrato estipulado"_s);
}

bool TContrato_EstipuladoBLL::IsValid(TContrato_EstipuladoModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    return ApontamentoOperadora::ValidarComValor(model, u"Total"_s, u"O Valor do Saldo a receber não foi informado."_s, m_alerts);
}
