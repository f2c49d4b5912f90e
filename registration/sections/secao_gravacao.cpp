/*
 * Builds and runs the SQL that the registration sections share, each statement confined to the
 * current operator and quarter. Delete and count go through one helper that turns a list of column
 * and value pairs into extra conditions, while inserts and updates stamp the operator and quarter
 * on a model and hand it to the entity manager. No transaction is opened here, so a caller that
 * needs several writes to stand or fall together must open its own.
 */
#include "registration/sections/secao_gravacao.h"

#include "entities/model/kv_entity_base.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace {

// Column names are joined into the SQL text and values are bound as parameters, so names must be
// constants. One pair on cpf_cnpj adds " and cpf_cnpj = :pchave0"; an empty list adds nothing, and
// the query then covers the whole quarter.
TKVQueryPtr consultaComChaves(const QString &inicio, const TSecaoGravacao::TChaves &chaves)
{
    QString sql = inicio + u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    for (int i = 0; i < chaves.size(); ++i)
        sql += u" and "_s + chaves.at(i).first + u" = :pchave"_s + QString::number(i);
    TKVQueryPtr q = KVData::CreateQuery(sql);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    // The numbering must match the loop that wrote the placeholders.
    for (int i = 0; i < chaves.size(); ++i)
        q->SetParam(u"pchave"_s + QString::number(i), chaves.at(i).second);
    return q;
}

} // namespace

namespace TSecaoGravacao {

void AtribuirOperadoraTrimestre(TKVTableModel &model)
{
    TKVApplication *app = TKVApplication::GetInstance();
    model.SetValue(u"id_operadora"_s, app->GetVar(KVAppVars::IdOperadora).toString());
    model.SetValue(u"id_trimestre"_s, app->GetVar(KVAppVars::IdTrimestre).toString());
}

void Gravar(TKVTableModel &model, bool inserindo)
{
    // Stamped before either write, so whatever operator or quarter the model held is replaced.
    AtribuirOperadoraTrimestre(model);
    if (inserindo)
        KVEntityMananger::Insert(model);
    else
        KVEntityMananger::Update(model);
}

void Excluir(const QString &tabela, const TChaves &chaves, const QString &proposito)
{
    consultaComChaves(u"delete from "_s + tabela, chaves)->ExecSQL(proposito);
}

int Contar(const QString &tabela, const TChaves &chaves)
{
    TKVQueryPtr q = consultaComChaves(u"select count(*) as total from "_s + tabela, chaves);
    q->Open(u"contar as linhas do quadro"_s);
    // A count without grouping yields one row even when nothing matches, so no end-of-data check
    // is needed.
    return q->FieldByName(u"total"_s).toInt();
}

// The table must have a nome column, since the ordering names it. The query is returned open.
TKVQueryPtr Linhas(const QString &tabela)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select * from "_s + tabela +
                                        u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
                                        u" order by nome"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler o quadro"_s);
    return q;
}

} // namespace TSecaoGravacao
