#include "entities/quadros/corresponsabilidade_entity.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/apontamento_operadora.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

TKVCurrency TCorresponsabilidadeDAL::GetSaldotCorresponsabilidade(const QString &OperadoraANS, const QString &Tipo)
{
    // Registration and kind come from the edit dialog as typed: the casts let a longer
    // text simply match nothing.
    return KVEntityAmount::DoTrimestre(
        {u"select saldo from Corresponsabilidade where (id_operadora_ans = cast(:pid_operadora_ans as varchar(100))) "
         "and (tipo = cast(:ptipo as varchar(100))) and "_s,
         u" (id_operadora = :pid_operadora) and (id_trimestre = :pid_trimestre)"_s},
        {{u"pid_operadora_ans"_s, OperadoraANS}, {u"ptipo"_s, Tipo}}, u"saldo"_s,
        u"consultar o saldo de corresponsabilidade"_s);
}

bool TCorresponsabilidadeBLL::IsValid(TCorresponsabilidadeModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    return ApontamentoOperadora::ValidarComValor(model, u"Saldo"_s, u"O Valor do Saldo não foi informado."_s, m_alerts);
}
