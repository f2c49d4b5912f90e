/*
 * Deletes from a period the accounts whose amounts are all zero, unless an account below them has
 * movement. The rows are read and separated in memory first, then the deletions run one account at
 * a time through a callback, all in one transaction. The separation and the prefix rule come from
 * SomaContasSinteticas; this code supplies the queries and the progress subject.
 */
#include "monthly/balance/excluir_conta_sem_movimento_service.h"

#include "framework/system/kv_exception.h"
#include "monthly/balance/balancete_mensal_dao.h"
#include "periods/balance/soma_contas_sinteticas.h"

using namespace Qt::StringLiterals;

void TExcluirContaSemMovimentoService::Executar(const QString &CompetenciaMensalID)
{
    try {
        TKVTransaction tx;
        TKVQueryPtr contas = TBalanceteMensalDAO::Consulta(
            u"SELECT conta, saldo_inicial, debito, credito, saldo_final FROM balancete_mensal"
            " WHERE competencia_mensal_id = :pcompetencia_mensal_id"_s,
            CompetenciaMensalID);
        contas->Open(u"ler as contas do balancete mensal"_s);
        const TContasPorMovimento separadas = SomaContasSinteticas::SepararPorMovimento(
            *contas, u"conta"_s, {u"saldo_inicial"_s, u"debito"_s, u"credito"_s, u"saldo_final"_s});
        // The reading query is released before rows of the same table are deleted.
        contas.reset();

        SubjectInfo().Max = static_cast<int>(separadas.SemMovimento.size());
        SubjectInfo().Position = 0;
        NotifyObservers();
        TKVQueryPtr del = TBalanceteMensalDAO::Consulta(
            u"DELETE FROM balancete_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id AND conta = :pconta"_s,
            CompetenciaMensalID);
        // The callback changes only pconta, as the period was bound when the statement was
        // created.
        SomaContasSinteticas::ExcluirSemContaAbaixo(*this, separadas, Notificar, [&del](const QString &conta) {
            del->SetParam(u"pconta"_s, conta);
            del->ExecSQL(u"excluir a conta %1"_s.arg(conta));
        });
        tx.Commit();
    } catch (const std::exception &e) {
        throw EKVError(u"Erro ao exluir contas sem movimento. "_s + u"\r\n"_s + QString::fromUtf8(e.what()));
    }
}
