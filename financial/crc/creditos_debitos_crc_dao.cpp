/*
 * Looks up, deletes and inserts the credit and debit rows of a quarter. Each call names its
 * operator and quarter, through parameters or the entity. Save keeps its insert statement in
 * m_insert between calls, so saving many rows with one object builds the SQL once.
 */
#include "financial/crc/creditos_debitos_crc_dao.h"

#include "financial/crc/creditos_debitos_crc_entity.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

// Compares the registration as given, without trimming; the caller passes it in its stored form.
bool TCreditosDebitosCRCDAO::Exists(const QString &id_operadora,
                                    const QString &id_trimestre,
                                    const QString &registro_ans)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"SELECT registro_ans from CREDITOS_DEBITOS_CRC WHERE"_s << u"ID_OPERADORA = :pId_Operadora and"_s
           << u"ID_TRIMESTRE = :pId_Trimestre and"_s << u"REGISTRO_ANS = :pRegistro_ANS"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, id_operadora, id_trimestre);
    q->SetParam(u"pRegistro_ANS"_s, registro_ans);
    q->Open(u"verificar a operadora dos créditos e débitos CRC"_s);
    return !q->Eof();
}

void TCreditosDebitosCRCDAO::DeleteForTrimestre(const QString &OperadoraId, const QString &Trimestre)
{
    QuadroCelula::ExcluirTrimestre(
        u"CREDITOS_DEBITOS_CRC"_s, OperadoraId, Trimestre, u"excluir os créditos e débitos CRC do trimestre"_s);
}

void TCreditosDebitosCRCDAO::Save(const TCreditosDebitosCRCEntity &Entity)
{
    // Built at the first Save; later calls reuse it and set all thirteen parameters again, so no
    // value of the previous row remains.
    if (!m_insert) {
        m_insert = KVData::CreateQuery();
        m_insert->SQL
            << u"INSERT INTO CREDITOS_DEBITOS_CRC(ID_OPERADORA, ID_TRIMESTRE, REGISTRO_ANS, NOME, VL_CAMPO2, VL_CAMPO3,"_s
            << u" VL_CAMPO4, VL_CAMPO5, VL_CAMPO6, VL_CAMPO7, VL_CAMPO8, VL_CAMPO9, VL_CAMPO10)"_s
            << u" VALUES(:pId_operadora, :pId_Trimestre, :pRegistro_ANS, :pNome, :pVL_CAMPO2, :pVL_CAMPO3, :pVL_CAMPO4,"_s
            << u" :pVL_CAMPO5, :pVL_CAMPO6, :pVL_CAMPO7, :pVL_CAMPO8, :pVL_CAMPO9, :pVL_CAMPO10)"_s;
    }
    TKVQuery *q = m_insert.get();
    TZQLib::AtribuiOperadoraTrimestre(*q, Entity.ID_OPERADORA, Entity.ID_TRIMESTRE);
    q->SetParam(u"pRegistro_ANS"_s, Entity.REGISTRO_ANS);
    q->SetParam(u"pNome"_s, Entity.NOME);
    // Valores() starts at VL_CAMPO2, hence the 2: the first amount goes to pVL_CAMPO2 and the
    // ninth to pVL_CAMPO10. A change in that order would store amounts in the wrong columns.
    int campo = 2;
    for (const TKVCurrency *v : Entity.Valores())
        q->SetParam(u"pVL_CAMPO"_s + QString::number(campo++), v->RoundTo(2).ToDecimalText(2));
    q->ExecSQL(u"gravar os créditos e débitos CRC da operadora "_s + Entity.REGISTRO_ANS);
}
