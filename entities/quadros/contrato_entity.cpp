/*
 * Loads and stores contracts with hand-written SQL, moving each value between an entity property
 * and its column. Insert and Update share bindColunas, and GetById does the reverse mapping, so a
 * new column has to be added to the table description, to bindColunas, to both statements and to
 * GetById. GetTotalContrato loads no entity and leaves the query to KVEntityAmount.
 */
#include "entities/quadros/contrato_entity.h"

#include "entities/model/entity_amount.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace {

// Binds the six columns that Insert and Update have in common, so both statements must name all
// six parameters. The id is left out because Insert has none; Update binds it separately.
void bindColunas(TKVQuery &q, const TContratoEntity &e)
{
    q.SetParam(u"pid_operadora"_s, e.AsString(u"IdOperadora"_s));
    q.SetParam(u"pid_trimestre"_s, e.AsString(u"IdTrimestre"_s));
    q.SetParam(u"pregistro_ans"_s, e.AsString(u"REgistroAns"_s));
    q.SetParam(u"ptipo_contrato"_s, e.AsString(u"TipoContrato"_s));
    q.SetParam(u"pquantidade_vida"_s, e.AsInteger(u"QuantidadeVida"_s));
    q.SetParam(u"pvalor"_s, KVEntityAmount::ToParam(e.AsCurrency(u"Valor"_s)));
}

} // namespace

std::unique_ptr<TContratoEntity> TContratoDAO::GetById(qint64 id)
{
    auto entity = std::make_unique<TContratoEntity>();
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT * FROM Contrato WHERE contrato_id = :pcontrato_id"_s);
    q->SetParam(u"pcontrato_id"_s, id);
    q->Open(u"consultar o contrato"_s);
    // The pointer returned is never null, so a caller recognises a missing contract by its
    // ContratoId, not by testing the pointer.
    if (q->Eof())
        return entity;
    entity->SetValue(u"ContratoId"_s, q->FieldByName(u"contrato_id"_s).toLongLong());
    entity->SetValue(u"IdOperadora"_s, q->FieldByName(u"id_operadora"_s).toString());
    entity->SetValue(u"IdTrimestre"_s, q->FieldByName(u"id_trimestre"_s).toString());
    entity->SetValue(u"REgistroAns"_s, q->FieldByName(u"registro_ans"_s).toString());
    entity->SetValue(u"TipoContrato"_s, q->FieldByName(u"tipo_contrato"_s).toString());
    // A null column becomes 0 here, and a later Update of the same entity stores that 0.
    entity->SetValue(u"QuantidadeVida"_s, q->FieldByName(u"quantidade_vida"_s).toInt());
    entity->SetValue(u"Valor"_s, KVEntityAmount::FromVariant(q->FieldByName(u"valor"_s)));
    return entity;
}

void TContratoDAO::Insert(const TContratoEntity &Entity)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"INSERT INTO Contrato("_s << u"id_operadora,"_s << u"id_trimestre,"_s << u"registro_ans,"_s
           << u"tipo_contrato,"_s << u"quantidade_vida,"_s << u"valor)"_s
           << u"VALUES(:pid_operadora, :pid_trimestre, :pregistro_ans, :ptipo_contrato, :pquantidade_vida, :pvalor)"_s;
    bindColunas(*q, Entity);
    q->ExecSQL(u"incluir o contrato"_s);
}

void TContratoDAO::Update(const TContratoEntity &Entity)
{
    TKVQueryPtr q = KVData::CreateQuery();
    // The pieces have no spaces at their ends, so the text relies on SQL keeping each one apart;
    // otherwise "SET" and "id_operadora" would run together.
    q->SQL << u"UPDATE Contrato SET"_s << u"id_operadora = :pid_operadora,"_s << u"id_trimestre = :pid_trimestre,"_s
           << u"registro_ans = :pregistro_ans,"_s << u"tipo_contrato = :ptipo_contrato,"_s
           << u"quantidade_vida = :pquantidade_vida,"_s << u"valor = :pvalor"_s
           << u"WHERE contrato_id = :pcontrato_id"_s;
    bindColunas(*q, Entity);
    q->SetParam(u"pcontrato_id"_s, Entity.Value(u"ContratoId"_s).toLongLong());
    q->ExecSQL(u"alterar o contrato"_s);
}

void TContratoDAO::Delete(qint64 id)
{
    TKVQueryPtr q = KVData::CreateQuery(u"DELETE FROM Contrato WHERE contrato_id = :pcontrato_id"_s);
    q->SetParam(u"pcontrato_id"_s, id);
    q->ExecSQL(u"excluir o contrato"_s);
}

TKVCurrency TContratoDAO::GetTotalContrato(const QString &TipoContrato, const QString &RegistroAns)
{
    // Only the counterpart and the type are passed as filters; the operator and quarter are left
    // to DoTrimestre.
    return KVEntityAmount::DoTrimestre(u"Contrato"_s,
                                       u"Valor"_s,
                                       {{u"registro_ans"_s, RegistroAns}, {u"tipo_contrato"_s, TipoContrato}},
                                       u"consultar o valor do contrato"_s);
}
