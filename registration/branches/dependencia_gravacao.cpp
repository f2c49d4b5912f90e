/*
 * Writes a branch and its phones for the current operator and quarter. Both public operations open
 * a transaction first and commit last, so an exception on the way skips the commit. The deletes
 * share one helper that limits them to the operator, the quarter and one CNPJ.
 */
#include "registration/branches/dependencia_gravacao.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace {

// The current quarter's rows of a branch in tabela (one of this file's two tables).
void excluirDaDependencia(const QString &tabela, const QString &cpfCnpj, const QString &acao)
{
    // A table name cannot be a bound parameter, so it is joined to the text; the CNPJ is bound.
    TKVQueryPtr q = KVData::CreateQuery(u"delete from "_s + tabela +
                                        u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
                                        u" and cpf_cnpj = :pcpf_cnpj"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pcpf_cnpj"_s, cpfCnpj);
    q->ExecSQL(acao);
}

void excluirTelefonesDaDependencia(const QString &cpfCnpj)
{
    excluirDaDependencia(u"dependencia_telefone"_s, cpfCnpj, u"excluir os telefones da dependência"_s);
}

} // namespace

namespace TDependenciaGravacao {

void Excluir(const QString &cpfCnpj)
{
    TKVTransaction tx;
    // Phones go first, so no phone is left without its branch between the two deletes.
    excluirTelefonesDaDependencia(cpfCnpj);
    excluirDaDependencia(u"dependencia"_s, cpfCnpj, u"excluir a dependência"_s);
    tx.Commit();
}

void Salvar(TDependenciaModel &model, bool inserindo, const QString &cnpjAnterior, TKVDataSet &telefones)
{
    TKVApplication *app = TKVApplication::GetInstance();
    // Overwrites whatever operator and quarter the model carried.
    model.SetValue(u"id_operadora"_s, app->GetVar(KVAppVars::IdOperadora).toString());
    model.SetValue(u"id_trimestre"_s, app->GetVar(KVAppVars::IdTrimestre).toString());
    const QString cnpj = model.AsString(u"cpf_cnpj"_s);

    TKVTransaction tx;
    TDependenciaDAL dal;
    if (inserindo) {
        dal.Insert(model);
    } else {
        // For a change from A to B, the row is renamed to B and the phones under A are deleted.
        // The rename has to come before Update, whose model already carries B. An empty or equal
        // cnpjAnterior skips this.
        if (!cnpjAnterior.isEmpty() && cnpjAnterior != cnpj) {
            TKVQueryPtr q = KVData::CreateQuery(
                u"update dependencia set cpf_cnpj = :pnovo where id_operadora = :pid_operadora"
                u" and id_trimestre = :pid_trimestre and cpf_cnpj = :pcpf_cnpj"_s);
            TZQLib::AtribuiOperadoraTrimestre(*q);
            q->SetParam(u"pnovo"_s, cnpj);
            q->SetParam(u"pcpf_cnpj"_s, cnpjAnterior);
            q->ExecSQL(u"alterar o CNPJ da dependência"_s);
            excluirTelefonesDaDependencia(cnpjAnterior);
        }
        dal.Update(model);
    }
    // Runs after the branch row exists under its final CNPJ, which is the one the phones are
    // stored with.
    TDependencia_TelefoneDAL().SalvarDependenteTelefone(telefones, cnpj);
    tx.Commit();
}

} // namespace TDependenciaGravacao
