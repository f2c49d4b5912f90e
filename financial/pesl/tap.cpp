/*
 * Creates the four TAP rows of a quarter, one per kind of contract aggregation, in a single
 * transaction, so a failure leaves none of them.
 */
#include "financial/pesl/tap.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace {

struct TTapAgregacao {
    const char *sequencial;
    const char *descricao;
    const char *tipo;
};

const TTapAgregacao kTapAgregacoes[] = {
    {"1", "Carteira individual", "CID"},
    {"2", "Coletivo por adesão", "CAD"},
    {"3", "Coletivo empresarial", "CEM"},
    {"4", "Corresponsabilidade assumida em pré-pagamento", "CAP"},
};

} // namespace

// For a quarter that has no TAP rows yet: nothing here looks for existing ones or removes them.
void TTAP::CreateTrimestre(const QString &ID_Operadora, const QString &ID_Trimestre)
{
    TKVTransaction transaction;
    // Asked for once and then counted up in the loop: if it gives 50, the rows take 50 to 53.
    qint64 id = KVData::GetNextId(u"TAP"_s, u"TAPID"_s);
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL
        << u"insert into TAP (TAPID, ID_Operadora, ID_Trimestre, Sequencial, Descricao, TipoAgregacaoContrato,"_s
        << u" AjusteBiometrico, UtilizaFaixaEtaria, TaxaCancelamento, InflacaoEstimada, ReajusteEstimadoIndividual,"_s
        << u" ReajusteEstimadoColetivo, EstimativaConcCorente, MetodoInterpolacao)"_s
        << u" values (:pTAPID, :pID_Operadora, :pID_Trimestre, :pSequencial, :pDescricao, :pTipo,"_s
        << u" 'N', 'N', 0, 0, 0, 0, 0, '')"_s;
    // Bound once for all four inserts; only the id, sequence, description and type change in the
    // loop.
    TZQLib::AtribuiOperadoraTrimestre(*q, ID_Operadora, ID_Trimestre);
    for (const TTapAgregacao &a : kTapAgregacoes) {
        q->SetParam(u"pTAPID"_s, id++);
        q->SetParam(u"pSequencial"_s, QString::fromLatin1(a.sequencial).toInt());
        q->SetParam(u"pDescricao"_s, QString::fromUtf8(a.descricao));
        q->SetParam(u"pTipo"_s, QString::fromLatin1(a.tipo));
        q->ExecSQL(u"criar as linhas do TAP do trimestre"_s);
    }
    transaction.Commit();
}
