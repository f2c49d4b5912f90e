/*
 * Rebuilds a period's trial balance from the chart in force in its year, and hands restoring,
 * recalculating and cleaning up to a service created for each call. CriarBalancetePadrao works on
 * the period given to the constructor, while the delegating methods use the period passed to them.
 * The chart lookup is static because the account-creating classes also need it without an
 * instance.
 */
#include "monthly/balance/balancete_mensal_service.h"

#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "monthly/balance/excluir_conta_sem_movimento_service.h"
#include "monthly/balance/recalcular_saldo_mensal_service.h"
#include "monthly/balance/restaura_conta_excluida_mensal_service.h"
#include "monthly/period/competencia_mensal_id_vo.h"
#include "periods/creation/aviso_plano_ausente.h"

using namespace Qt::StringLiterals;

QString TBalanceteMensalService::PlanoContaDoPeriodo(const QString &CompetenciaMensalID)
{
    return TPlanoContaPeriodoDAL().GetPlanoContaIdDoAno(TCompetenciaMensalIDVO(CompetenciaMensalID).GetAno());
}

void TBalanceteMensalService::CriarBalancetePadrao()
{
    const QString plano = PlanoContaDoPeriodo(m_id);
    // A chart without accounts is read from the reference folder first; without its
    // file the month gets an empty trial balance, and the user is told once.
    const QString semPlano = TPlanoContaEstruturaDAL().InstalarSeVazio(plano);
    AvisoPlanoAusente::Mostrar(semPlano,
                               u"O balancete padrão da competência "_s +
                                   TCompetenciaMensalIDVO(m_id).GetCompetencia().GetMaskedValue() +
                                   u" foi criado sem contas. "_s + semPlano);
    TKVTransaction tx;
    // The old rows go first, in the same transaction as the insert, so a failed insert does not
    // leave the period emptied.
    m_dao.Delete(m_id);
    // The period is a constant in the select list, where no column gives the parameter a type,
    // hence the CAST.
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"INSERT INTO balancete_mensal(competencia_mensal_id, conta, descricao, saldo_inicial, debito, credito,"
        " saldo_final)"
        " SELECT CAST(:pcompetencia_mensal_id AS VARCHAR(12)), id_conta, descricao, 0, 0, 0, 0"
        " FROM PlanoContaEstrutura WHERE PlanoContaID = :pplanocontaid ORDER BY id_conta"_s,
        m_id);
    q->SetParam(u"pplanocontaid"_s, plano);
    q->ExecSQL(u"criar o balancete mensal padrão"_s);
    tx.Commit();
}

// The restoring service calls back CriarBalancetePadrao and RecalcularSaldo, so changes to either
// also affect this path.
void TBalanceteMensalService::RestaurarContasExcluidas(const QString &CompetenciaMensalID, bool ManterSaldo)
{
    TRestauraContaExcluidaMensalService().Executar(CompetenciaMensalID, ManterSaldo);
}

bool TBalanceteMensalService::RecalcularSaldo(const QString &CompetenciaMensalID)
{
    return TRecalculaSaldoMensalService().RecalcularSaldo(CompetenciaMensalID);
}

void TBalanceteMensalService::ExcluirContasSemMovimento(const QString &CompetenciaMensalID)
{
    TExcluirContaSemMovimentoService().Executar(CompetenciaMensalID);
}
