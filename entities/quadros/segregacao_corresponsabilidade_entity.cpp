/*
 * Adds up one amount column of SegregacaoCorresp for an operator and quarter given by the caller.
 * Both public totals go through the same private query and differ in nothing but the column they
 * pass.
 */
#include "entities/quadros/segregacao_corresponsabilidade_entity.h"

#include "entities/model/entity_amount.h"
#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

// A column name cannot be bound as a parameter, so it is joined into the SQL text; pass a fixed
// name here, not input.
TKVCurrency
TSegregacaoCorresponsabilidadeDAL::total(const QString &column, const QString &ID_Operadora, const QString &ID_Trimestr)
{
    // column is one of the two amount columns named by the callers below.
    TKVQueryPtr q = KVData::CreateQuery(u"select sum("_s + column +
                                        u") as total from SegregacaoCorresp where id_operadora = :pID_Operadora "
                                        "and ID_trimestre = :pID_trimestre and codigo in (82, 83)"_s);
    q->SetParam(u"pID_Operadora"_s, ID_Operadora);
    q->SetParam(u"pID_trimestre"_s, ID_Trimestr);
    q->Open(u"somar a segregação de corresponsabilidade"_s);
    // A sum without grouping gives one row even when nothing matches, with a null total, so the
    // empty case normally reaches FromVariant rather than the Eof branch.
    return q->Eof() ? TKVCurrency() : KVEntityAmount::FromVariant(q->FieldByName(u"total"_s));
}

TKVCurrency TSegregacaoCorresponsabilidadeDAL::GetTotalDespesaEventoAvisado(const QString &ID_Operadora,
                                                                            const QString &ID_Trimestr)
{
    return total(u"DespesaESAvisado"_s, ID_Operadora, ID_Trimestr);
}

TKVCurrency TSegregacaoCorresponsabilidadeDAL::GetTotalGlosaRecuperacaoVarPEONA(const QString &ID_Operadora,
                                                                                const QString &ID_Trimestr)
{
    return total(u"PEONA"_s, ID_Operadora, ID_Trimestr);
}
