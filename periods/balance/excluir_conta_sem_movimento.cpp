#include "periods/balance/excluir_conta_sem_movimento.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/soma_contas_sinteticas.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

bool TExcluirContaSemMovimento::ExcluirContasSemMovimento(const QString &ID_operadora, const QString &ID_Trimestre)
{
    try {
        TKVTransaction tx;
        NotifyObservers();
        TBalanceteDAL().CorrigirNullNC(ID_operadora, ID_Trimestre);

        TKVQueryPtr contas =
            TBalanceteDAL::Consulta(u"select id_conta, saldo_anterior, debito, credito, saldo_final from balancete"
                                    " where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
                                    " order by id_conta"_s,
                                    ID_operadora, ID_Trimestre);
        contas->Open(u"ler as contas do balancete"_s);
        QStringList comMovimento;
        QStringList semMovimento;
        for (; !contas->Eof(); contas->Next()) {
            bool zerada = true;
            for (const char *coluna : {"saldo_anterior", "debito", "credito", "saldo_final"})
                zerada = zerada && QuadroValor::FromField(contas->FieldByName(QLatin1String(coluna))).IsZero();
            (zerada ? semMovimento : comMovimento) << contas->FieldByName(u"id_conta"_s).toString();
        }
        contas.reset();
        std::sort(comMovimento.begin(), comMovimento.end());

        SubjectInfo().Max = static_cast<int>(semMovimento.size());
        TKVQueryPtr del = TBalanceteDAL::Consulta(u"delete from balancete where id_operadora = :pid_operadora"
                                                  " and id_trimestre = :pid_trimestre and id_conta = :pid_conta"_s,
                                                  ID_operadora, ID_Trimestre);
        for (int i = 0; i < semMovimento.size(); ++i) {
            SubjectInfo().Position = i + 1;
            if ((i + 1) % Notificar == 0)
                NotifyObservers();
            if (SomaContasSinteticas::TemContaAbaixo(comMovimento, semMovimento[i]))
                continue;
            del->SetParam(u"pid_conta"_s, semMovimento[i]);
            del->ExecSQL(u"excluir a conta %1"_s.arg(semMovimento[i]));
        }
        tx.Commit();
    } catch (const std::exception &e) {
        throw EKVError(u"Erro ao exluir contas. "_s + u"\r\n"_s + QString::fromUtf8(e.what()));
    }
    return true;
}
