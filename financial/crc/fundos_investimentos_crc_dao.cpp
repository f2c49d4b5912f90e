/*
 * Moves the five fund amounts between the table FUNDOS_INVESTIMENTOS_CRC and memory. For editing,
 * CreateTempTable lets the template rows decide which records exist and in what order, and fills
 * each from the quarter's single row. For storing, Save writes an entity's amounts as a new row.
 * Save only inserts, so replacing a quarter means calling DeleteForTrimestre first.
 */
#include "financial/crc/fundos_investimentos_crc_dao.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/crc/fundos_investimentos_crc_entity.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

void TFundosInvestimentosCRCDAO::CreateTempTable(TKVMemTable &tbTemp)
{
    tbTemp.Clear();
    tbTemp.AddField(u"Campo"_s, TKVDataType::String, 7);
    tbTemp.AddField(u"Titulo"_s, TKVDataType::WideMemo);
    tbTemp.AddField(u"Descricao"_s, TKVDataType::WideMemo);
    tbTemp.AddField(u"Valor"_s, TKVDataType::Currency);
    tbTemp.Open();

    TKVQueryPtr tpl = KVData::CreateQuery(u"SELECT * FROM FUNDOS_INVESTIMENTOS_CRC_TPL ORDER BY SEQUENCIA"_s,
                                          true,
                                          u"ler os campos dos fundos de investimentos CRC"_s);
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL
        << u"SELECT * FROM FUNDOS_INVESTIMENTOS_CRC WHERE ID_OPERADORA = :PId_operadora and ID_TRIMESTRE = :PId_Trimestre"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler os fundos de investimentos CRC do trimestre"_s);
    // Taken once before the loop: only tpl advances, while q stays on the quarter's row and is
    // read again for each template field, a different column each time.
    const bool temLinha = !q->Eof();
    for (; !tpl->Eof(); tpl->Next()) {
        const QString campo = tpl->FieldByName(u"CAMPO"_s).toString().trimmed();
        // Declared inside the loop so that a field without a column starts again from 0 instead of
        // keeping the amount of the previous record.
        TKVCurrency valor;
        // The column of CampoN is VL_CAMPON; a template field without one stays 0.
        if (temLinha && q->FieldIndex(u"VL_"_s + campo) >= 0)
            valor = QuadroValor::FromField(q->FieldByName(u"VL_"_s + campo));
        tbTemp.Append();
        tbTemp.SetFieldByName(u"Campo"_s, campo);
        tbTemp.SetFieldByName(u"Titulo"_s, tpl->FieldByName(u"TITULO"_s).toString());
        tbTemp.SetFieldByName(u"Descricao"_s, tpl->FieldByName(u"DESCRICAO"_s).toString());
        tbTemp.SetFieldByName(u"Valor"_s, valor);
        tbTemp.Post();
    }
    // The appends leave the table on its last record, so it is moved back for the caller.
    tbTemp.First();
}

void TFundosInvestimentosCRCDAO::DeleteForTrimestre(const QString &OperadoraId, const QString &Trimestre)
{
    QuadroCelula::ExcluirTrimestre(u"FUNDOS_INVESTIMENTOS_CRC"_s,
                                   OperadoraId,
                                   Trimestre,
                                   u"excluir os fundos de investimentos CRC do trimestre"_s);
}

void TFundosInvestimentosCRCDAO::Save(const TFundosInvestimentosCRCEntity &Entity)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL
        << u"INSERT INTO FUNDOS_INVESTIMENTOS_CRC(ID_OPERADORA, ID_TRIMESTRE, VL_CAMPO1, VL_CAMPO2, VL_CAMPO3, VL_CAMPO4,"_s
        << u" VL_CAMPO5) VALUES(:PId_operadora, :PId_Trimestre, :pVL_CAMPO1, :pVL_CAMPO2, :pVL_CAMPO3, :pVL_CAMPO4,"_s
        << u" :pVL_CAMPO5)"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, Entity.ID_OPERADORA, Entity.ID_TRIMESTRE);
    // The position in this array decides the parameter name: the first entry goes to pVL_CAMPO1
    // and the fifth to pVL_CAMPO5. A new amount needs its entry here in the right place as well as
    // its column and parameter in the SQL.
    const TKVCurrency *valores[] = {
        &Entity.VL_CAMPO1, &Entity.VL_CAMPO2, &Entity.VL_CAMPO3, &Entity.VL_CAMPO4, &Entity.VL_CAMPO5};
    int campo = 1;
    for (const TKVCurrency *v : valores)
        q->SetParam(u"pVL_CAMPO"_s + QString::number(campo++), v->RoundTo(2).ToDecimalText(2));
    q->ExecSQL(u"gravar os fundos de investimentos CRC do trimestre"_s);
}
