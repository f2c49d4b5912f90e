/*
 * Builds a monthly period as a chain of steps tied together by one id. The order matters: the
 * opening balances are copied by an update, which needs the account rows in place, and the
 * recalculation comes last so that it sees them. Balance work is delegated to
 * TBalanceteMensalService, while cash-flow lines and opening balances are written here in SQL.
 * Those two steps open a transaction of their own, also when they run inside the one of Criar.
 */
#include "monthly/period/competencia_service.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "monthly/balance/balancete_mensal_dao.h"
#include "monthly/balance/balancete_mensal_service.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_id_vo.h"
#include "monthly/period/opcao_mensal_dao.h"

using namespace Qt::StringLiterals;

// The position counts finished steps, so 6 is reported only after the commit. GlobalMax has to
// match the last number Criar passes.
void TCompetenciaService::etapa(int posicao)
{
    SubjectInfo().GlobalMax = 6;
    SubjectInfo().GlobalPosition = posicao;
    NotifyObservers();
}

void TCompetenciaService::Criar(TCompetenciaMensalEntity &e, bool CopiarSaldoAnterior)
{
    // Registration 123456 and month 202401 give 123456202401, the twelve characters that the cast
    // in CriarFluxoCaixa allows for.
    e.Fid = e.Fregistro_ans + e.Fcompetencia;
    try {
        TKVTransaction tx;
        TCompetenciaMensalDAO dao;
        // Deleting first keeps the insert from meeting a row with the same id.
        dao.DeleteById(e.Fid);
        dao.Insert(e);
        etapa(1);
        CriarBalancete(e.Fid);
        etapa(2);
        CriarFluxoCaixa(e.Fid);
        etapa(3);
        CriarOpcao();
        etapa(4);
        if (CopiarSaldoAnterior)
            CopiarSaldoCompetenciaAnterior(e.Fid);
        etapa(5);
        RecalcularSaldo(e.Fid);
        tx.Commit();
        etapa(6);
    } catch (const std::exception &ex) {
        // The transaction object has already been destroyed, without a commit, when this handler
        // runs.
        throw EKVError(u"Erro ao criar Competência Mensal: "_s + QString::fromUtf8(ex.what()));
    }
}

void TCompetenciaService::ExcluirCompetencia(const QString &CompetenciaMensalID)
{
    TCompetenciaMensalDAO().DeleteById(CompetenciaMensalID);
}

void TCompetenciaService::CriarBalancete(const QString &CompetenciaMensalID)
{
    TBalanceteMensalService(CompetenciaMensalID).CriarBalancetePadrao();
}

void TCompetenciaService::CriarFluxoCaixa(const QString &CompetenciaMensalID)
{
    TKVTransaction tx;
    // The period's old lines go first, so a repeated call yields one fresh set instead of
    // duplicates.
    TBalanceteMensalDAO::Consulta(
        u"DELETE FROM fluxo_caixa_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id"_s, CompetenciaMensalID)
        ->ExecSQL(u"excluir o fluxo de caixa mensal"_s);
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(
        u"INSERT INTO fluxo_caixa_mensal(competencia_mensal_id, codigo, descricao, valor)"
        " SELECT CAST(:pcompetencia_mensal_id AS VARCHAR(12)), codigo, descricao, 0"
        " FROM tb_fluxocaixa WHERE ano = :pAno ORDER BY codigo"_s,
        CompetenciaMensalID);
    q->SetParam(u"pAno"_s, AnoFluxoCaixa());
    q->ExecSQL(u"criar o fluxo de caixa mensal"_s);
    tx.Commit();
}

void TCompetenciaService::CopiarSaldoCompetenciaAnterior(const QString &CompetenciaMensalID)
{
    const TCompetenciaMensalIDVO id(CompetenciaMensalID);
    const bool primeiroMes = id.GetCompetencia().Value() == TCompetenciaMensalDAO::PrimeiraCompetencia();
    // The subquery is tied to atual.conta, so each account looks up its own closing balance, and
    // an account with no match is set to null. The January condition compares the first character
    // as text: 1231 passes, while 311 fails and is left out of the copy.
    QString sql = u"UPDATE balancete_mensal AS atual SET saldo_inicial = "_s;
    sql += primeiroMes ? u"(SELECT saldo_final FROM balancete WHERE id_operadora = :porigem"
                         " AND id_trimestre = :ptrimestre AND id_conta = atual.conta)"_s
                       : u"(SELECT saldo_final FROM balancete_mensal WHERE competencia_mensal_id = :porigem"
                         " AND conta = atual.conta)"_s;
    sql += u" WHERE (atual.competencia_mensal_id = :pcompetencia_mensal_id)"_s;
    // In January only assets and liabilities carry their balances over.
    if (id.GetMes() == u"01"_s)
        sql += u" AND (LEFT(atual.conta, 1) < '3')"_s;

    TKVTransaction tx;
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(sql, CompetenciaMensalID);
    // porigem holds a different key in each form: the operator's registration for the quarterly
    // table, the preceding month's period id for the monthly one. Only the quarterly form has
    // ptrimestre.
    if (primeiroMes) {
        q->SetParam(u"porigem"_s, id.GetRegistroAns().Value());
        q->SetParam(u"ptrimestre"_s, TrimestreInicial());
    } else {
        q->SetParam(u"porigem"_s, id.GetCompetenciaMensalIDAnterior());
    }
    NotifyObservers();
    q->ExecSQL(u"copiar os saldos da competência anterior"_s);
    // Has to follow the copy, because it turns the nulls left by accounts without a source into 0.
    // It has no January condition, so accounts left out of the copy are covered too.
    TBalanceteMensalDAO::Consulta(
        u"UPDATE balancete_mensal SET saldo_inicial = 0"
        " WHERE (competencia_mensal_id = :pcompetencia_mensal_id) AND (saldo_inicial IS null)"_s,
        CompetenciaMensalID)
        ->ExecSQL(u"zerar os saldos iniciais sem origem"_s);
    tx.Commit();
}

// Keeps the stored options when further periods are created, since the row is inserted only if
// missing.
void TCompetenciaService::CriarOpcao() { TOpcaoMensalDAO().InsertDefault(); }

void TCompetenciaService::RecalcularSaldo(const QString &CompetenciaMensalID)
{
    TBalanceteMensalService(CompetenciaMensalID).RecalcularSaldo(CompetenciaMensalID);
}
