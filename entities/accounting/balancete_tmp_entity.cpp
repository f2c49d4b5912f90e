/*
 * Looks up and cleans the import's work rows with two parameterised statements on BalanceteTMP,
 * both limited to one period.
 */
#include "entities/accounting/balancete_tmp_entity.h"

#include "framework/data/kv_data.h"

bool TBalanceteTMPDAL::ContaExists(const QString &conta, const QString &trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("Select conta, Linha from BalanceteTMP where Conta = :pConta and Competencia = :pCompetencia"));
    q->SetParam(QStringLiteral("pConta"), conta);
    q->SetParam(QStringLiteral("pCompetencia"), trimestre);
    q->Open(QStringLiteral("procurar a conta no balancete importado"));
    return !q->Eof();
}

void TBalanceteTMPDAL::DeleteErrosEAlertas(const QString &trimestre, const QString &operadoraID)
{
    // Rows whose TipoAlerta is NULL stay in the table, because a comparison with NULL is not true
    // in SQL. Lines without a finding therefore survive, as do other operators and other periods.
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral("Delete from BalanceteTMP where operadoraID = :pOperadoraID and "
                                                       "Competencia = :pCompetencia and TipoAlerta <> '' "));
    q->SetParam(QStringLiteral("pOperadoraID"), operadoraID);
    q->SetParam(QStringLiteral("pCompetencia"), trimestre);
    q->ExecSQL(QStringLiteral("apagar os erros e alertas do balancete importado"));
}
