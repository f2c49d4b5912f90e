/*
 * Checks, reads and writes the default-rate answer of one operator and quarter. The model carries
 * the row between the caller and the DAO, and Validar holds the rules that tie the percentage to
 * the answer. Insert and Update do not call Validar, so the caller runs it first, and can use
 * ExistsOperadoraTrimestre to choose between the two. Both writes round the percentage to two
 * decimals.
 */
#include "financial/default_rate/inadimplencia_admbn_dao.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

QString TInadimplenciaAdmbnModel::Validar() const
{
    // With the answer 1, 0 is refused, 0.01 and 100 pass, and 100.01 is refused. Any other answer
    // counts as no methodology and accepts exactly 0.
    if (Possui_metodologia == 1) {
        if (Percentual_apurado <= TKVCurrency())
            return u"O percentual apurado deve ser maior que 0 (zero)."_s;
        if (Percentual_apurado > TKVCurrency::FromInteger(100))
            return u"O percentual apurado deve ser menor ou igual a 100 (cem)."_s;
    } else if (!Percentual_apurado.IsZero()) {
        return u"O percentual apurado deve ser igual a 0."_s;
    }
    return {};
}

void TInadimplenciaAdmbnDAO::Insert(const TInadimplenciaAdmbnModel &model)
{
    try {
        TKVQueryPtr q = KVData::CreateQuery();
        q->SQL
            << u"INSERT INTO INADIMPLENCIA_ADMBN (ID_OPERADORA, ID_TRIMESTRE, POSSUI_METODOLOGIA, PERCENTUAL_APURADO)"_s
            << u"VALUES(:pId_operadora, :pId_Trimestre, :pPOSSUI_METODOLOGIA, :pPERCENTUAL_APURADO)"_s;
        TZQLib::AtribuiOperadoraTrimestre(*q, model.Id_operadora, model.Id_trimestre);
        q->SetParam(u"pPOSSUI_METODOLOGIA"_s, model.Possui_metodologia);
        // Sent as text with two decimals, so 12.5 goes out as "12.50"; Update formats it the same
        // way.
        q->SetParam(u"pPERCENTUAL_APURADO"_s, model.Percentual_apurado.RoundTo(2).ToDecimalText(2));
        q->ExecSQL(u"incluir o percentual de inadimplência"_s);
    } catch (const EKVError &e) {
        // Only EKVError gets the prefix and stays an EKVError, so callers catch one type; other
        // exceptions pass through unchanged.
        throw EKVError(u"Erro: "_s + e.message());
    }
}

bool TInadimplenciaAdmbnDAO::ExistsOperadoraTrimestre(const QString &OperadoraId, const QString &TrimestreId)
{
    return QuadroCelula::TemTrimestre(
        u"INADIMPLENCIA_ADMBN"_s, OperadoraId, TrimestreId, u"verificar o percentual de inadimplência do trimestre"_s);
}

bool TInadimplenciaAdmbnDAO::Load(const QString &OperadoraId,
                                  const QString &TrimestreId,
                                  TInadimplenciaAdmbnModel &model)
{
    // The order by the key makes the choice repeatable: if the quarter had several rows, the one
    // with the first key would be read.
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT * FROM inadimplencia_admbn WHERE id_operadora = :pid_operadora and "
                                        "id_trimestre = :pid_trimestre order by inadimplencia_admbn_id"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q, OperadoraId, TrimestreId);
    q->Open(u"ler o percentual de inadimplência do trimestre"_s);
    // Leaves before the first assignment, which is what keeps the caller's model untouched when
    // there is no row.
    if (q->Eof())
        return false;
    model.Inadimplencia_admbn_id = q->FieldByName(u"INADIMPLENCIA_ADMBN_ID"_s).toString();
    model.Id_operadora = q->FieldByName(u"ID_OPERADORA"_s).toString();
    model.Id_trimestre = q->FieldByName(u"ID_TRIMESTRE"_s).toString();
    model.Possui_metodologia = q->FieldByName(u"POSSUI_METODOLOGIA"_s).toInt();
    model.Percentual_apurado = QuadroValor::FromField(q->FieldByName(u"PERCENTUAL_APURADO"_s));
    return true;
}

// The row is found by operator and quarter, not by Inadimplencia_admbn_id, so a model that was
// never loaded can be written too. When no row matches, the statement changes nothing and does not
// insert one.
void TInadimplenciaAdmbnDAO::Update(const TInadimplenciaAdmbnModel &model)
{
    try {
        TKVQueryPtr q = KVData::CreateQuery(
            u"UPDATE INADIMPLENCIA_ADMBN SET POSSUI_METODOLOGIA = :pPOSSUI_METODOLOGIA, PERCENTUAL_APURADO = "
            ":pPERCENTUAL_APURADO WHERE ID_OPERADORA = :pId_operadora AND ID_TRIMESTRE = :pId_Trimestre"_s);
        q->SetParam(u"pPOSSUI_METODOLOGIA"_s, model.Possui_metodologia);
        q->SetParam(u"pPERCENTUAL_APURADO"_s, model.Percentual_apurado.RoundTo(2).ToDecimalText(2));
        TZQLib::AtribuiOperadoraTrimestre(*q, model.Id_operadora, model.Id_trimestre);
        q->ExecSQL(u"gravar o percentual de inadimplência"_s);
    } catch (const EKVError &e) {
        throw EKVError(u"Erro: "_s + e.message());
    }
}
