// Removes the quarter's IN 20 balance rows whose tax account is not registered for the
// quarter: the one write of a run, for databases whose tables lack the link between them.
#include "validation/financial/valida_tributo_saldo.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "periods/balance/balancete_entity.h"

void TValidaTributoSaldo::ExcluirTributoSaldoSemConta()
{
    QStringList semConta;
    {
        // One statement, not one look-up per account of the section.
        TKVQueryPtr q = Consulta(QStringLiteral(
            "select distinct(s.ID_conta) as conta from tributo_Saldo s where s.id_operadora = :pid_operadora "
            "and s.id_trimestre = :pid_trimestre and not exists (select 1 from Tributo_Conta c where "
            "c.id_operadora = s.id_operadora and c.id_trimestre = s.id_trimestre and c.ID_Conta = s.ID_conta)"));
        q->Open(QStringLiteral("ler as contas da discriminação do quadro IN 20 sem conta"));
        for (; !q->Eof(); q->Next())
            semConta << q->FieldValue(0).toString();
    }
    if (semConta.isEmpty())
        return;
    TKVTransaction tx;
    for (const QString &conta : semConta) {
        TKVQueryPtr del = Consulta(QStringLiteral("delete from tributo_saldo where id_operadora = :pid_operadora "
                                                  "and id_trimestre = :pid_trimestre and ID_Conta = :pID_Conta"));
        del->SetParam(QStringLiteral("pID_Conta"), conta);
        del->ExecSQL(QStringLiteral("excluir a discriminação sem conta do quadro IN 20"));
    }
    tx.Commit();
}
