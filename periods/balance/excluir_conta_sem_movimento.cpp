/*
 * Removes the accounts of one operator and quarter that have no amounts and no moving account
 * below them. The rows are first read and split into two in-memory lists by SomaContasSinteticas,
 * which then picks the accounts to delete and calls back for each one. Reading and deleting share
 * one transaction.
 */
#include "periods/balance/excluir_conta_sem_movimento.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/soma_contas_sinteticas.h"

using namespace Qt::StringLiterals;

bool TExcluirContaSemMovimento::ExcluirContasSemMovimento(const QString &ID_operadora, const QString &ID_Trimestre)
{
    try {
        TKVTransaction tx;
        NotifyObservers();
        TBalanceteDAL().CorrigirNullNC(ID_operadora, ID_Trimestre);

        TKVQueryPtr contas = TBalanceteDAL::Consulta(
            u"select id_conta, saldo_anterior, debito, credito, saldo_final from balancete"
            " where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
            " order by id_conta"_s,
            ID_operadora,
            ID_Trimestre);
        contas->Open(u"ler as contas do balancete"_s);
        const TContasPorMovimento separadas = SomaContasSinteticas::SepararPorMovimento(
            *contas, u"id_conta"_s, {u"saldo_anterior"_s, u"debito"_s, u"credito"_s, u"saldo_final"_s});
        // Both lists are complete here, so the reading query is closed before the deletes start on
        // the same table.
        contas.reset();

        TKVQueryPtr del = TBalanceteDAL::Consulta(u"delete from balancete where id_operadora = :pid_operadora"
                                                  " and id_trimestre = :pid_trimestre and id_conta = :pid_conta"_s,
                                                  ID_operadora,
                                                  ID_Trimestre);
        // One statement serves every deletion: only pid_conta changes between runs.
        SomaContasSinteticas::ExcluirSemContaAbaixo(*this, separadas, Notificar, [&del](const QString &conta) {
            del->SetParam(u"pid_conta"_s, conta);
            del->ExecSQL(u"excluir a conta %1"_s.arg(conta));
        });
        tx.Commit();
    } catch (const std::exception &e) {
        // The transaction object has already gone out of scope without Commit when this message is
        // raised.
        throw EKVError(u"Erro ao exluir contas. "_s + u"\r\n"_s + QString::fromUtf8(e.what()));
    }
    return true;
}
