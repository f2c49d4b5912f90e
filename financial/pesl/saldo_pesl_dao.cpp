/*
 * Maintains the SALDO_PESL rows of one operator and quarter and sums them by contract.
 * CriarTemplate opens a transaction, clears the quarter through ExcluirTemplate and inserts the
 * fresh rows, so values already typed are lost; ask ExisteTemplate first. GetTotalPre and
 * GetTotalPos differ only in the contract they hand to total, which checks both words before it
 * queries.
 */
#include "financial/pesl/saldo_pesl_dao.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace {

struct TSaldoPeslVencimento {
    int sequencia;
    const char *aviso;
    const char *descricao;
};

// Each entry is written once for PRE and once for POS, which makes the six rows. The sequence
// restarts at 1 for each contract, so a row is found by contract and sequence together.
const TSaldoPeslVencimento kSaldoPeslVencimentos[] = {
    {1, "EVA", "Eventos/sinistros avisados até 30 dias"},
    {2, "EVE", "Eventos/sinistros avisados de 31 a 60 dias"},
    {3, "EVP", "Eventos/Sinistros avisados há mais de 60 dias"},
};

} // namespace

void TSaldoPeslDAO::CriarTemplate(const QString &operadoraId, const QString &trimestre)
{
    TKVTransaction transaction;
    ExcluirTemplate(operadoraId, trimestre);
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"INSERT INTO SALDO_PESL(ID_OPERADORA, ID_TRIMESTRE, VENCIMENTO_DESCRICAO, CONTRATO, SEQUENCIA, AVISO,"_s
           << u" VALOR_PSUS, VALOR_PCPO, VALOR_PCAO)"_s
           << u" VALUES (:pid_operadora, :pid_trimestre, :pdescricao, :pcontrato, :psequencia, :paviso, 0, 0, 0)"_s;
    // Operator and quarter are bound once and hold for all six inserts; the loop changes only the
    // other four parameters.
    TZQLib::AtribuiOperadoraTrimestre(*q, operadoraId, trimestre);
    for (const QString &contrato : {u"PRE"_s, u"POS"_s})
        for (const TSaldoPeslVencimento &v : kSaldoPeslVencimentos) {
            q->SetParam(u"pdescricao"_s, QString::fromUtf8(v.descricao));
            q->SetParam(u"pcontrato"_s, contrato);
            q->SetParam(u"psequencia"_s, v.sequencia);
            q->SetParam(u"paviso"_s, QString::fromLatin1(v.aviso));
            q->ExecSQL(u"criar as linhas da segregação PESL do trimestre"_s);
        }
    transaction.Commit();
}

bool TSaldoPeslDAO::ExisteTemplate(const QString &operadoraId, const QString &trimestre)
{
    return QuadroCelula::TemTrimestre(
        u"SALDO_PESL"_s, operadoraId, trimestre, u"verificar as linhas da segregação PESL do trimestre"_s);
}

void TSaldoPeslDAO::ExcluirTemplate(const QString &operadoraId, const QString &trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery();
    // There is no filter on the contract, so the PRE and the POS rows go together.
    q->SQL << u"DELETE FROM SALDO_PESL"_s
           << u" WHERE id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, operadoraId, trimestre);
    q->ExecSQL(u"excluir as linhas da segregação PESL do trimestre"_s);
}

TKVCurrency TSaldoPeslDAO::GetTotalPre(const QString &operadoraId, const QString &trimestre, const QString &Aviso)
{
    return total(operadoraId, trimestre, Aviso, u"PRE"_s);
}

TKVCurrency TSaldoPeslDAO::GetTotalPos(const QString &operadoraId, const QString &trimestre, const QString &Aviso)
{
    return total(operadoraId, trimestre, Aviso, u"POS"_s);
}

TKVCurrency TSaldoPeslDAO::total(const QString &operadoraId,
                                 const QString &trimestre,
                                 const QString &aviso,
                                 const QString &contrato)
{
    // SUS and OUTROS choose which value columns are added; they are not compared with the AVISO
    // column, which holds EVA, EVE or EVP.
    if (aviso != u"SUS"_s && aviso != u"OUTROS"_s)
        throw EKVError(u"O valor do parametro Aviso, deve ser SUS ou OUTROS"_s);
    if (contrato != u"PRE"_s && contrato != u"POS"_s)
        throw EKVError(u"O valor do parametro Contrato, deve ser PRE ou POS"_s);
    TKVQueryPtr q = KVData::CreateQuery();
    if (aviso == u"SUS"_s)
        q->SQL << u"SELECT SUM(valor_psus) AS Total"_s;
    else
        q->SQL << u"SELECT SUM(COALESCE(valor_pcpo,0)) + SUM(COALESCE(valor_pcao,0)) AS Total"_s;
    q->SQL << u" FROM SALDO_PESL"_s
           << u" WHERE id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and contrato = :pcontrato"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, operadoraId, trimestre);
    q->SetParam(u"pcontrato"_s, contrato);
    q->Open(u"somar a segregação PESL do trimestre"_s);
    return QuadroValor::FromField(q->FieldByName(u"Total"_s));
}
