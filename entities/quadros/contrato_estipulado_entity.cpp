/*
 * Reads one counterpart's total and validates an entry, both through helpers shared with other
 * tables; only the table, the value column and the message are chosen here.
 */
#include "entities/quadros/contrato_estipulado_entity.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/apontamento_operadora.h"

using namespace Qt::StringLiterals;

TKVCurrency TContrato_EstipuladoDAL::GetTotalContratoEstipulado(const QString &OperadoraANS)
{
    return KVEntityAmount::DoTrimestre(u"Contrato_Estipulado"_s,
                                       u"Total"_s,
                                       {{u"id_operadora_ans"_s, OperadoraANS}},
                                       u"consultar o saldo do contrato estipulado"_s);
}

bool TContrato_EstipuladoBLL::IsValid(TContrato_EstipuladoModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    // The rules are the same for a new and an edited row.
    return ApontamentoOperadora::ValidarComValor(
        model, u"Total"_s, u"O Valor do Saldo a receber não foi informado."_s, m_alerts);
}
