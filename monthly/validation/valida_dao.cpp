/*
 * Stores and reads a monthly period's validation through named SQL parameters. The validation row
 * uses the period's id as its own key and the findings refer to it through valida_id, so the row
 * has to be inserted before its findings. The counts given at insertion are replaced later by
 * UpdateTotalsWarningsErrors, and Listar reads the findings back for display.
 */
#include "monthly/validation/valida_dao.h"

#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

TValidaEntity TValidaDAO::Get(const QString &CompetenciaMensalID)
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT * FROM Valida WHERE id = :pid"_s);
    q->SetParam(u"pid"_s, CompetenciaMensalID);
    q->Open(u"ler a validação da competência mensal"_s);
    TValidaEntity e;
    // Without a row the entity goes back as constructed, so an empty Fid also tells the caller
    // that the period has no validation.
    if (q->Eof())
        return e;
    e.Fid = q->FieldByName(u"id"_s).toString();
    e.Fquantidade_erro = q->FieldByName(u"quantidade_erro"_s).toInt();
    e.Fquantidade_aviso = q->FieldByName(u"quantidade_aviso"_s).toInt();
    e.Fdata_hora = q->FieldByName(u"data_hora"_s).toDateTime();
    e.Fstatus = q->FieldByName(u"status"_s).toString();
    return e;
}

// The result is true whenever the method returns; a failed statement leaves as an exception from
// ExecSQL instead.
bool TValidaDAO::Insert(const TValidaEntity &Entity)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"INSERT INTO valida(id, data_hora, quantidade_erro, quantidade_aviso, quantidade_informacao, status)"
        " VALUES(:pid, :pdata_hora, :pquantidade_erro, :pquantidade_aviso, :pquantidade_informacao, :pstatus)"_s);
    q->SetParam(u"pid"_s, Entity.Fid);
    q->SetParam(u"pdata_hora"_s, Entity.Fdata_hora);
    q->SetParam(u"pquantidade_erro"_s, Entity.Fquantidade_erro);
    q->SetParam(u"pquantidade_aviso"_s, Entity.Fquantidade_aviso);
    q->SetParam(u"pquantidade_informacao"_s, Entity.Fquantidade_informacao);
    q->SetParam(u"pstatus"_s, Entity.Fstatus);
    q->ExecSQL(u"gravar a validação da competência mensal"_s);
    return true;
}

// Warnings come before errors in the parameter list, while the SQL sets errors first. Both are
// int, so swapped arguments would compile and store the counts exchanged. A period without a row
// matches nothing and stays without one.
void TValidaDAO::UpdateTotalsWarningsErrors(const QString &CompetenciaMensalID, int TotalWarnings, int TotalErrors)
{
    TKVQueryPtr q = KVData::CreateQuery(u"UPDATE Valida SET quantidade_erro = :pquantidade_erro,"
                                        " quantidade_aviso = :pquantidade_aviso WHERE id = :pid"_s);
    q->SetParam(u"pquantidade_erro"_s, TotalErrors);
    q->SetParam(u"pquantidade_aviso"_s, TotalWarnings);
    q->SetParam(u"pid"_s, CompetenciaMensalID);
    q->ExecSQL(u"gravar as quantidades da validação"_s);
}

bool TValidaDAO::Delete(const QString &id)
{
    TKVQueryPtr q = KVData::CreateQuery(u"DELETE FROM valida WHERE id = :pid"_s);
    q->SetParam(u"pid"_s, id);
    q->ExecSQL(u"excluir a validação da competência mensal"_s);
    return true;
}

bool TValidaItemDAO::Insert(const TValidaItemEntity &Entity)
{
    // Created on the first finding and reused, since a run can write many and only the values
    // change.
    if (!m_insert)
        m_insert = KVData::CreateQuery(
            u"INSERT INTO valida_item(valida_id, tipo, quadro, codigo_erro, descricao, detalhe, status)"
            " VALUES(:pvalida_id, :ptipo, :pquadro, :pcodigo_erro, :pdescricao, :pdetalhe, :pstatus)"_s);
    TKVQuery *q = m_insert.get();
    // All seven parameters are set on every call, because the reused query would otherwise risk
    // carrying a value over from the previous finding.
    q->SetParam(u"pvalida_id"_s, Entity.Fvalida_id);
    q->SetParam(u"ptipo"_s, Entity.Ftipo);
    q->SetParam(u"pquadro"_s, Entity.Fquadro);
    q->SetParam(u"pcodigo_erro"_s, Entity.Fcodigo_erro);
    q->SetParam(u"pdescricao"_s, Entity.Fdescricao);
    q->SetParam(u"pdetalhe"_s, Entity.Fdetalhe);
    q->SetParam(u"pstatus"_s, Entity.Fstatus);
    q->ExecSQL(u"gravar o achado %1 da validação"_s.arg(Entity.Fcodigo_erro));
    return true;
}

TKVQueryPtr TValidaItemDAO::Listar(const QString &CompetenciaMensalID, const QString &Tipo)
{
    // Image is computed in the query: type E gives 0 and anything else gives 1.
    QString sql = u"SELECT IIF(tipo='E', 0, 1) AS Image, tipo, quadro, codigo_erro, descricao, detalhe"
                  " FROM valida_item WHERE valida_id = :pvalida_id"_s;
    // The filter's text and its parameter depend on the same test and must stay paired, or the
    // statement would have a parameter without a value or a value without a parameter.
    if (!Tipo.isEmpty())
        sql += u" AND tipo = :ptipo"_s;
    // The generator's ids follow the order of insertion, so sorting by id gives the order of
    // writing.
    TKVQueryPtr q = KVData::CreateQuery(sql + u" ORDER BY id"_s);
    q->SetParam(u"pvalida_id"_s, CompetenciaMensalID);
    if (!Tipo.isEmpty())
        q->SetParam(u"ptipo"_s, Tipo);
    q->Open(u"ler os achados da validação mensal"_s);
    return q;
}
