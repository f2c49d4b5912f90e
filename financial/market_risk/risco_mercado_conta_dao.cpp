/*
 * Reads the market-risk account table for a single lookup, a full listing and a test for
 * emptiness. The three queries carry the same DESCRICAO <> '' filter, which also leaves out null
 * descriptions, so they agree on which accounts belong to the list; a change to one has to be made
 * in the others.
 */
#include "financial/market_risk/risco_mercado_conta_dao.h"

#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

namespace {

TRiscoMercadoContaEntity contaLida(const TKVQuery &q)
{
    return {q.FieldByName(u"CONTA"_s).toString(),
            q.FieldByName(u"DESCRICAO"_s).toString(),
            q.FieldByName(u"PERCENTUAL"_s).toString()};
}

} // namespace

bool TRiscoMercadoContaDAO::LoadByConta(TRiscoMercadoContaEntity &Entity)
{
    if (!m_porConta) {
        m_porConta = KVData::CreateQuery();
        // An account kept without a description while the list was missing is not one of the list's.
        m_porConta->SQL << u"SELECT * FROM RISCO_MERCADO_CONTA WHERE"_s << u"CONTA = :pConta AND DESCRICAO <> ''"_s;
    }
    TKVQuery &q = *m_porConta;
    q.SetParam(u"pConta"_s, Entity.Conta);
    q.Open(u"ler a conta do risco de mercado"_s);
    const bool achada = !q.Eof();
    // When the account is not found the entity keeps what the caller put in it, so the result must
    // be checked before Descricao or Percentual is used.
    if (achada)
        Entity = contaLida(q);
    // Closing ends this read so that the kept statement can be opened again with another account.
    q.Close();
    return achada;
}

QList<TRiscoMercadoContaEntity> TRiscoMercadoContaDAO::Listar()
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT * FROM RISCO_MERCADO_CONTA WHERE DESCRICAO <> ''\nORDER BY CONTA"_s,
                                        true,
                                        u"ler as contas do risco de mercado"_s);
    QList<TRiscoMercadoContaEntity> contas;
    for (; !q->Eof(); q->Next())
        contas.append(contaLida(*q));
    return contas;
}

bool TRiscoMercadoContaDAO::Vazia()
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT FIRST 1 CONTA FROM RISCO_MERCADO_CONTA WHERE DESCRICAO <> ''"_s);
    q->Open(u"ler as contas do risco de mercado"_s);
    return q->Eof();
}
