// Removes the quarter's IN 20 balance rows whose tax account is not registered for the
// quarter: the one write of a run, for databases whose tables lack the link between them.
#include "validation/financial/valida_financeiro.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "periods/balance/balancete_entity.h"

bool TValidaFinanceiro::ExisteTributoConta(const QString &ID_Conta)
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(QStringLiteral("select ID_Conta from Tributo_Conta where id_operadora = "
                                                           ":pid_operadora and id_trimestre = :pid_trimestre and ID_Conta = "
                                                           ":pID_Conta"),
                                            FIDOperadora, FIDTrimestre);
    q->SetParam(QStringLiteral("pID_Conta"), ID_Conta);
    q->Open(QStringLiteral("procurar a conta do quadro IN 20"));
    return !q->Eof();
}

void TValidaFinanceiro::ExcluirTributoSaldoSemConta()
{
    QStringList semConta;
    {
        TKVQueryPtr q = TBalanceteDAL::Consulta(QStringLiteral("select distinct(ID_conta) as conta from tributo_Saldo where "
                                                               "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"),
                                                FIDOperadora, FIDTrimestre);
        q->Open(QStringLiteral("ler as contas da discriminação do quadro IN 20"));
        for (; !q->Eof(); q->Next()) {
            const QString conta = q->FieldValue(0).toString();
            if (!ExisteTributoConta(conta))
                semConta << conta;
        }
    }
    if (semConta.isEmpty())
        return;
    TKVTransaction tx;
    for (const QString &conta : semConta) {
        TKVQueryPtr del = TBalanceteDAL::Consulta(QStringLiteral("delete from tributo_saldo where id_operadora = :pid_operadora "
                                                                 "and id_trimestre = :pid_trimestre and ID_Conta = :pID_Conta"),
                                                  FIDOperadora, FIDTrimestre);
        del->SetParam(QStringLiteral("pID_Conta"), conta);
        del->ExecSQL(QStringLiteral("excluir a discriminação sem conta do quadro IN 20"));
    }
    tx.Commit();
}
