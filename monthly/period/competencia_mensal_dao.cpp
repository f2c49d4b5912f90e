/*
 * Reads and writes the monthly periods through parameterised queries, one created per call, with
 * no state kept between calls. Most lookups go by the period id, which is the registration
 * followed by the month. The proposal for a new period builds on the period count and on the
 * number of distinct operators, and reads the quarterly tables only while no monthly period
 * exists. The current period comes from an application variable, not from a query.
 */
#include "monthly/period/competencia_mensal_dao.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_system_strings.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The query is returned with its parameter set but not yet run, so the caller picks Open for a
// SELECT or ExecSQL for a DELETE.
TKVQueryPtr competenciaPorId(const QString &sql, const QString &parametro, const QString &id)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(parametro, id);
    return q;
}

// The callers here use only the size of the list, to learn whether exactly one operator exists.
QStringList primeiraColuna(const QString &sql, const QString &finalidade)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->Open(finalidade);
    QStringList out;
    for (; !q->Eof(); q->Next())
        out << q->FieldValue(0).toString();
    return out;
}

} // namespace

TCompetenciaMensalEntity TCompetenciaMensalDAO::GetById(const QString &CompetenciaMensalID)
{
    TKVQueryPtr q = competenciaPorId(u"SELECT * FROM competencia_mensal WHERE id = :pcompetencia_mensal_id"_s,
                                     u"pcompetencia_mensal_id"_s,
                                     CompetenciaMensalID);
    q->Open(u"ler a competência mensal"_s);
    TCompetenciaMensalEntity e;
    // A missing id is not an error: the caller gets the blank entity and can tell by its empty
    // Fid.
    if (q->Eof())
        return e;
    e.Fid = q->FieldByName(u"id"_s).toString();
    e.Fregistro_ans = q->FieldByName(u"registro_ans"_s).toString();
    e.Fcompetencia = q->FieldByName(u"competencia"_s).toString();
    e.Fcnpj = q->FieldByName(u"cnpj"_s).toString();
    e.Fnome = q->FieldByName(u"nome"_s).toString();
    e.Fmodalidade_id = q->FieldByName(u"modalidade_id"_s).toString();
    e.Fstatus = q->FieldByName(u"status"_s).toString();
    return e;
}

bool TCompetenciaMensalDAO::Exists(const QString &CompetenciaID)
{
    TKVQueryPtr q = competenciaPorId(u"SELECT id FROM competencia_mensal WHERE id = :pid"_s, u"pid"_s, CompetenciaID);
    q->Open(u"procurar a competência mensal"_s);
    return !q->Eof();
}

bool TCompetenciaMensalDAO::Exists(const QString &Registro_Ans, const QString &Competencia)
{
    // The id is the plain concatenation: "123456" and "202401" are looked up as "123456202401".
    // Neither part is trimmed or unmasked here.
    return Exists(Registro_Ans + Competencia);
}

QString TCompetenciaMensalDAO::modalidade(const QString &CompetenciaMensalID)
{
    TKVQueryPtr q = competenciaPorId(
        u"SELECT modalidade_id FROM competencia_mensal WHERE id = :pcompetencia_mensal_id"_s,
        u"pcompetencia_mensal_id"_s,
        CompetenciaMensalID);
    q->Open(u"ler a modalidade da competência mensal"_s);
    // A missing period gives an empty modality, which equals none of the codes, so both questions
    // below answer false for it.
    return q->Eof() ? QString() : q->FieldByName(u"modalidade_id"_s).toString();
}

bool TCompetenciaMensalDAO::ECooperativa(const QString &CompetenciaMensalID)
{
    const QString m = modalidade(CompetenciaMensalID);
    return KVString::Equals(m, u"COOPM"_s) || KVString::Equals(m, u"COOPO"_s);
}

bool TCompetenciaMensalDAO::EAdministradora(const QString &CompetenciaMensalID)
{
    return KVString::Equals(modalidade(CompetenciaMensalID), u"ADMIN"_s);
}

int TCompetenciaMensalDAO::GetQuantidadeCompetenciasCadastradas()
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT COUNT(id) AS quantidade_competencias FROM competencia_mensal"_s);
    q->Open(u"contar as competências mensais"_s);
    // A COUNT without grouping returns one row even for an empty table, so no end test is needed
    // before reading the field.
    return q->FieldByName(u"quantidade_competencias"_s).toInt();
}

bool TCompetenciaMensalDAO::DeleteById(const QString &CompetenciaMensalID)
{
    competenciaPorId(u"DELETE FROM competencia_mensal WHERE id = :pid"_s, u"pid"_s, CompetenciaMensalID)
        ->ExecSQL(u"excluir a competência mensal"_s);
    return true;
}

void TCompetenciaMensalDAO::Insert(const TCompetenciaMensalEntity &e)
{
    // The adjacent literals form one statement; the space that opens the second keeps VALUES apart
    // from the closing bracket.
    TKVQueryPtr q = KVData::CreateQuery(
        u"INSERT INTO competencia_mensal(id, registro_ans, competencia, nome, cnpj, modalidade_id, status)"
        " VALUES(:pid, :pRegistro_ans, :pCompetencia, :pNome, :pCnpj, :pmodalidade_id, :pStatus)"_s);
    q->SetParam(u"pid"_s, e.Fid);
    q->SetParam(u"pRegistro_ans"_s, e.Fregistro_ans);
    q->SetParam(u"pCompetencia"_s, e.Fcompetencia);
    q->SetParam(u"pNome"_s, e.Fnome);
    q->SetParam(u"pCnpj"_s, e.Fcnpj);
    q->SetParam(u"pmodalidade_id"_s, e.Fmodalidade_id);
    q->SetParam(u"pStatus"_s, u"D"_s);
    q->ExecSQL(u"incluir a competência mensal"_s);
}

void TCompetenciaMensalDAO::Update(const TCompetenciaMensalEntity &e)
{
    // The id is not rebuilt from the registration and month written here. Exists with two
    // arguments searches by id, so it goes by the id the row was created with, not by these
    // columns.
    TKVQueryPtr q = KVData::CreateQuery(u"UPDATE competencia_mensal"
                                        " SET registro_ans = :pregistro_ans,"
                                        " competencia = :pcompetencia,"
                                        " nome = :pnome,"
                                        " cnpj = :pcnpj,"
                                        " modalidade_id = :pmodalidade_id"
                                        " WHERE id=:pid"_s);
    q->SetParam(u"pregistro_ans"_s, e.Fregistro_ans);
    q->SetParam(u"pcompetencia"_s, e.Fcompetencia);
    q->SetParam(u"pnome"_s, e.Fnome);
    q->SetParam(u"pcnpj"_s, e.Fcnpj);
    q->SetParam(u"pmodalidade_id"_s, e.Fmodalidade_id);
    q->SetParam(u"pid"_s, e.Fid);
    q->ExecSQL(u"alterar a competência mensal"_s);
}

// Proposes values only when a single operator is on record. With no monthly period yet it takes
// the operator from the quarterly data, otherwise from the latest monthly period; the proposal
// carries no id and no status.
TCompetenciaMensalEntity TCompetenciaMensalDAO::GetSugestaoNovaCompetencia()
{
    TCompetenciaMensalEntity e;
    if (GetQuantidadeCompetenciasCadastradas() <= 0) {
        // With none or several operators there is no telling which one is meant, so the proposal
        // stays empty.
        if (primeiraColuna(u"SELECT DISTINCT(id_operadora) FROM operadora"_s, u"ler as operadoras"_s).size() != 1)
            return e;
        // Just one operator is known to exist, so the descending quarter alone decides which row
        // comes first, and the name and modality are the most recent ones. The check above also
        // ensures there is a row to read.
        TKVQueryPtr q = KVData::CreateQuery(u"select FIRST 1 id_operadora, id_trimestre, nome, cpf_cnpj, id_modalidade"
                                            " FROM operadora ORDER BY id_operadora, id_trimestre DESC"_s);
        q->Open(u"ler o último trimestre da operadora"_s);
        e.Fregistro_ans = q->FieldByName(u"id_operadora"_s).toString();
        e.Fnome = q->FieldByName(u"nome"_s).toString();
        e.Fmodalidade_id = q->FieldByName(u"id_modalidade"_s).toString();
        e.Fcnpj = q->FieldByName(u"cpf_cnpj"_s).toString();
        // The first proposal starts at the edition's first month, whatever quarter the operator
        // data came from.
        e.Fcompetencia = PrimeiraCompetencia();
        return e;
    }
    if (primeiraColuna(u"SELECT DISTINCT(registro_ans) FROM competencia_mensal"_s, u"ler as operadoras mensais"_s)
            .size() != 1)
        return e;
    // All rows share one registration here, so sorting the ids in descending order sorts by month:
    // "123456202402" comes before "123456202401", and the proposal is then 202403.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select FIRST 1 registro_ans, nome, cnpj, modalidade_id, competencia FROM competencia_mensal ORDER BY id DESC"_s);
    q->Open(u"ler a última competência mensal"_s);
    e.Fregistro_ans = q->FieldByName(u"registro_ans"_s).toString();
    e.Fnome = q->FieldByName(u"nome"_s).toString();
    e.Fcnpj = q->FieldByName(u"cnpj"_s).toString();
    e.Fmodalidade_id = q->FieldByName(u"modalidade_id"_s).toString();
    e.Fcompetencia = TCompetenciaMensal::GetProximo(q->FieldByName(u"competencia"_s).toString());
    return e;
}

bool TCompetenciaMensalDAO::ExisteCompetenciaTrimestral(const QString &id_operadora, const QString &id_trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT count(id_operadora) as RecordCount FROM balancete"
                                        " WHERE id_operadora = :pid_operadora AND id_trimestre = :pid_trimestre"_s);
    q->SetParam(u"pid_operadora"_s, id_operadora);
    q->SetParam(u"pid_trimestre"_s, id_trimestre);
    q->Open(u"procurar o balancete trimestral"_s);
    // The count comes back as 0 when nothing matches, so there is a row to read in either case.
    return q->FieldByName(u"RecordCount"_s).toInt() > 0;
}

QString TCompetenciaMensalDAO::CompetenciaAtual()
{
    // Returns what the variable holds, without checking that the period exists in the table.
    return TKVApplication::GetInstance()->GetVar(KVAppVars::CompetenciaMensalId).toString();
}
