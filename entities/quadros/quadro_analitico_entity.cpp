/*
 * Creates the three rows of a quarter and reads single amounts from its total row. CriarNovo takes
 * the operator and quarter as arguments, while GetTotal uses those of the working context. Both
 * depend on Codigo, where -1 marks the total.
 */
#include "entities/quadros/quadro_analitico_entity.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

const QStringList &TQuadroAnaliticoDAL::ColunasValor()
{
    static const QStringList columns{u"VLAdesaoContraprestacao"_s,
                                     u"VLAdesaoCCedida"_s,
                                     u"VLAdesaoEvento"_s,
                                     u"VLEmpresarialContraprestacao"_s,
                                     u"VLEmpresarialCCedida"_s,
                                     u"VLEmpresarialEvento"_s};
    return columns;
}

void TQuadroAnaliticoDAL::CriarNovo(const QString &id_operadora, const QString &id_trimestre)
{
    TKVTransaction tx;
    // The next id is asked for once and counted up in the loop: if it is 41, the rows get 41, 42
    // and 43.
    qint64 id = KVData::GetNextId(u"QuadroAnalitico"_s, u"QuadroAnaliticoID"_s);
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into QuadroAnalitico (QuadroAnaliticoID, ID_Operadora, ID_Trimestre, Codigo, VLAdesaoContraprestacao, "
        "VLAdesaoEvento, VLEmpresarialContraprestacao, VLEmpresarialEvento) "
        "values (:pQuadroAnaliticoID, :pID_Operadora, :pID_Trimestre, :pCodigo, 0, 0, 0, 0)"_s);
    for (int codigo : {80, 81, -1}) {
        ins->SetParam(u"pQuadroAnaliticoID"_s, id++);
        ins->SetParam(u"pID_Operadora"_s, id_operadora);
        ins->SetParam(u"pID_Trimestre"_s, id_trimestre);
        ins->SetParam(u"pCodigo"_s, codigo);
        ins->ExecSQL(u"criar o agrupamento de contratos do trimestre"_s);
    }
    tx.Commit();
}

// Amounts that CriarNovo leaves empty come back as zero, because FromField reads null as zero.
TKVCurrency TQuadroAnaliticoDAL::GetTotal(const QString &FieldName)
{
    // A column name cannot be a bound parameter and has to be joined into the SQL text. What is
    // joined is the entry from ColunasValor, not the caller's text: "vladesaoevento" becomes
    // VLAdesaoEvento.
    const QString column = QuadroValor::ColunaPermitida(FieldName, ColunasValor(), u"QuadroAnalitico"_s);
    TKVQueryPtr q = KVData::CreateQuery(
        u"SELECT "_s + column +
        u" from QUADROANALITICO where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre\n"
        "and Codigo = :pCodigo"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pCodigo"_s, -1);
    q->Open(u"ler o valor do quadro analítico"_s);
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(0));
}
