/*
 * Reads the operator's municipalities of activity and saves the quarter row with its dependent
 * data, both for the operator and quarter currently set in the application. Salvar does its writes
 * in a single transaction whose commit is the last step. The municipalities are not compared with
 * the stored ones but deleted and inserted again.
 */
#include "registration/operator/operadora_gravacao.h"

#include "entities/quadros/solvencia_patrimonio_entity.h"
#include "entities/registration/operadora_telefone_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace TOperadoraGravacao {

std::vector<TMunicipioAtuacao> CarregarMunicipios()
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select id_uf, id_municipio from operadora_municipio where id_operadora = :pid_operadora"
        u" and id_trimestre = :pid_trimestre order by id_uf, id_municipio"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler os municípios de atuação"_s);
    std::vector<TMunicipioAtuacao> lista;
    // The state code is trimmed because TRegiaoAtuacao compares it for equality with codes it
    // trims itself; padding would make the counts miss it.
    for (; !q->Eof(); q->Next())
        lista.push_back({q->FieldByName(u"id_uf"_s).toString().trimmed(), q->FieldByName(u"id_municipio"_s).toInt()});
    return lista;
}

void Salvar(TOperadoraModel &model,
            const QString &modalidadeAnterior,
            TKVDataSet &telefones,
            const std::vector<TMunicipioAtuacao> *municipios)
{
    // The key is set here whatever the model held, so the update addresses the current operator
    // and quarter.
    TKVApplication *app = TKVApplication::GetInstance();
    model.SetValue(u"id_operadora"_s, app->GetVar(KVAppVars::IdOperadora).toString());
    model.SetValue(u"id_trimestre"_s, app->GetVar(KVAppVars::IdTrimestre).toString());

    TKVTransaction tx;
    // The earlier modality has to come from the caller, since the model already holds the new one.
    TSolvencia_PatrimonioDAL().CorrigirDescricoes(modalidadeAnterior, model.AsString(u"id_modalidade"_s));
    TOperadoraDAL().Update(model);
    TOperadora_TelefoneDAL().SalvarOperadoraTelefone(telefones, model.AsString(u"cpf_cnpj"_s));
    // Null and an empty list differ: null skips this block, while an empty list deletes the stored
    // municipalities and inserts none.
    if (municipios) {
        TKVQueryPtr del = KVData::CreateQuery(
            u"delete from operadora_municipio where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
        TZQLib::AtribuiOperadoraTrimestre(*del);
        del->ExecSQL(u"excluir os municípios de atuação"_s);
        TKVQueryPtr ins = KVData::CreateQuery(
            u"insert into operadora_municipio (id_operadora, id_trimestre, id_municipio, id_uf)"
            u" values (:pid_operadora, :pid_trimestre, :pid_municipio, :pid_uf)"_s);
        for (const TMunicipioAtuacao &m : *municipios) {
            TZQLib::AtribuiOperadoraTrimestre(*ins);
            ins->SetParam(u"pid_municipio"_s, m.id_municipio);
            ins->SetParam(u"pid_uf"_s, m.id_uf);
            ins->ExecSQL(u"gravar os municípios de atuação"_s);
        }
    }
    tx.Commit();
}

} // namespace TOperadoraGravacao
