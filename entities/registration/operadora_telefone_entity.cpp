/*
 * Loads and saves phone lists for whichever table the caller names, so the classes for each owner
 * only pass in their table and id column. Rows are selected by operator, quarter and owner
 * document, and the same filter serves reading and deleting. Loading copies query rows into a
 * memory table; saving deletes the stored list and inserts the memory rows again.
 */
#include "entities/registration/operadora_telefone_entity.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/data/kv_windows_application.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList &phoneColumns()
{
    // These names serve as query columns, as memory table fields and, with a leading p, as insert
    // parameters, so a new one must be added to the insert text too.
    static const QStringList columns = {u"tipo"_s, u"ddd"_s, u"ddi"_s, u"numero"_s, u"ramal"_s};
    return columns;
}

// The owner's rows in the current operator and quarter; table names are the program's own.
QString ownerWhere()
{
    return u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and cpf_cnpj = :pcpf_cnpj"_s;
}

void bindOwner(TKVQuery &q, const QString &cpfCnpj)
{
    TZQLib::AtribuiOperadoraTrimestre(q);
    q.SetParam(u"pcpf_cnpj"_s, cpfCnpj);
}

void excluir(const QString &tableName, const QString &cpfCnpj)
{
    TKVQueryPtr q = KVData::CreateQuery(u"delete from "_s + tableName + ownerWhere());
    bindOwner(*q, cpfCnpj);
    q->ExecSQL(u"excluir os telefones"_s);
}

} // namespace

namespace KVTelefoneLista {

void Carregar(const QString &tableName, TKVMemTable &telefone, const QString &cpfCnpj, const QString &idField)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select * from "_s + tableName + ownerWhere() + u" order by numero"_s);
    bindOwner(*q, cpfCnpj);
    q->Open(u"carregar os telefones"_s);
    // The id column is expected to be the table name plus ID, as in operadora_telefone and
    // operadora_telefoneID.
    const QString idColumn = tableName + u"ID"_s;
    for (; !q->Eof(); q->Next()) {
        telefone.Append();
        if (!idField.isEmpty())
            telefone.SetFieldByName(idField, q->FieldByName(idColumn).toInt());
        for (const QString &c : phoneColumns())
            telefone.SetFieldByName(c, q->FieldByName(c).toString());
        telefone.Post();
    }
    telefone.First();
}

void Salvar(const QString &tableName, const QString &idColumn, TKVDataSet &telefone, const QString &cpfCnpj)
{
    TKVApplication *app = TKVApplication::GetInstance();
    const QString idOperadora = app->GetVar(KVAppVars::IdOperadora).toString();
    const QString idTrimestre = app->GetVar(KVAppVars::IdTrimestre).toString();

    TKVTransaction tx;
    // The delete has to come first, since its filter would also match the rows inserted below.
    // With an empty memory table only the delete takes effect, and the owner ends up without
    // phones.
    excluir(tableName, cpfCnpj);
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into "_s + tableName + u" ("_s + idColumn +
        u", id_operadora, id_trimestre, cpf_cnpj, tipo, ddd, ddi, numero, ramal)"
        u" values (:pid, :pid_operadora, :pid_trimestre, :pcpf_cnpj, :ptipo, :pddd, :pddi, :pnumero, :pramal)"_s);
    // This walks the caller's own dataset, so its cursor is left at the end.
    for (telefone.First(); !telefone.Eof(); telefone.Next()) {
        ins->SetParam(u"pid"_s, KVData::GetNextId(tableName.toUpper(), idColumn.toUpper()));
        ins->SetParam(u"pid_operadora"_s, idOperadora);
        ins->SetParam(u"pid_trimestre"_s, idTrimestre);
        ins->SetParam(u"pcpf_cnpj"_s, cpfCnpj);
        // The parameter name is built from the column: ddd fills :pddd, numero fills :pnumero.
        for (const QString &c : phoneColumns())
            ins->SetParam(u"p"_s + c, telefone.FieldByName(c).toString());
        ins->ExecSQL(u"gravar os telefones"_s);
    }
    tx.Commit();
}

} // namespace KVTelefoneLista

void TOperadora_TelefoneDAL::CarregarOperadoraTelefone(TKVMemTable &Telefone, const QString &CNPJ)
{
    KVTelefoneLista::Carregar(u"operadora_telefone"_s, Telefone, CNPJ);
}

void TOperadora_TelefoneDAL::SalvarOperadoraTelefone(TKVDataSet &Telefone, const QString &CNPJ)
{
    KVTelefoneLista::Salvar(u"operadora_telefone"_s, u"operadora_telefoneID"_s, Telefone, CNPJ);
}
