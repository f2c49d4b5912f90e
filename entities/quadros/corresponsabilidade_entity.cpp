/*
 * Reads one balance and validates an entry, both through helpers shared with other tables; only
 * the table, the value column and the message are chosen here.
 */
#include "entities/quadros/corresponsabilidade_entity.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/apontamento_operadora.h"

using namespace Qt::StringLiterals;

TKVCurrency TCorresponsabilidadeDAL::GetSaldotCorresponsabilidade(const QString &OperadoraANS, const QString &Tipo)
{
    // Both filters are needed, since the same counterpart can have a balance of each kind.
    return KVEntityAmount::DoTrimestre(u"Corresponsabilidade"_s,
                                       u"saldo"_s,
                                       {{u"id_operadora_ans"_s, OperadoraANS}, {u"tipo"_s, Tipo}},
                                       u"consultar o saldo de corresponsabilidade"_s);
}

bool TCorresponsabilidadeBLL::IsValid(TCorresponsabilidadeModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    return ApontamentoOperadora::ValidarComValor(model, u"Saldo"_s, u"O Valor do Saldo não foi informado."_s, m_alerts);
}
