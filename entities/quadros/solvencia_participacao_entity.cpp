/*
 * Answers whether a participation is already stored for the current operator and quarter, and
 * checks one before it is saved. The lookups share one SQL text and take operator and quarter from
 * the session. The validation does not look for duplicates, so a caller that cares must ask
 * ExisteSolvenciaParticipacao itself.
 */
#include "entities/quadros/solvencia_participacao_entity.h"

#include "entities/registration/controlada_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

namespace {

// CNPJ and company type come from the edit dialog as typed: the casts let a longer
// text simply match nothing.
const QString kPorCnpj = u"select * from solvencia_participacao where cpf_cnpj = cast(:pcpf_cnpj as varchar(100)) "
                         "and id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;

} // namespace

bool TSolvencia_ParticipacaoDAL::ExisteSolvenciaParticipacao(const TSolvencia_ParticipacaoModel &model)
{
    TKVQueryPtr q = KVData::CreateQuery();
    // The added condition starts without a space, so it relies on SQL keeping its pieces apart;
    // joined directly, it would run into the last parameter name.
    q->SQL << kPorCnpj << u"and tipo_empresa = cast(:ptipo_empresa as varchar(100))"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcpf_cnpj"_s, model.AsString(u"cpf_cnpj"_s));
    q->SetParam(u"ptipo_empresa"_s, model.AsString(u"tipo_empresa"_s));
    q->Open(u"consultar a participação da solvência"_s);
    return !q->Eof();
}

bool TSolvencia_ParticipacaoDAL::ExisteSolvenciaParticipacao(const QString &CNPJ)
{
    TKVQueryPtr q = KVData::CreateQuery(kPorCnpj);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcpf_cnpj"_s, CNPJ);
    q->Open(u"consultar a participação da solvência"_s);
    return !q->Eof();
}

bool TSolvencia_ParticipacaoBLL::IsValid(TSolvencia_ParticipacaoModel &model, bool isInserting)
{
    Q_UNUSED(isInserting);
    const QString cnpj = model.AsString(u"cpf_cnpj"_s);
    Require(KVValid::ValidCNPJ(cnpj, true));
    {
        // An empty name is read as a company that is not registered.
        TControladaDAL controladas;
        if (controladas.GetNomeControlada(cnpj).isEmpty())
            m_alerts.AddError(u"O CNPJ não consta no cadastro de Controladas / Coligadas."_s);
    }
    if (model.AsCurrency(u"valor"_s).IsZero())
        m_alerts.AddError(u"Não foi informado o Valor."_s);
    // Counts the whole list, so messages already there before the call also make the result false.
    return m_alerts.Count() == 0;
}
