#include "monthly/balance/excluir_conta_sem_movimento_service.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/system/kv_exception.h"
#include "monthly/balance/balancete_mensal_dao.h"
#include "periods/balance/soma_contas_sinteticas.h"

#include <QStringList>
#include <algorithm>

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
        QStringList comMovimento;
        QStringList semMovimento;
        for (; !contas->Eof(); contas->Next()) {
            bool zerada = true;
            for (const char *coluna : {"saldo_inicial", "debito", "credito", "saldo_final"})
                zerada = zerada && QuadroValor::FromField(contas->FieldByName(QLatin1String(coluna))).IsZero();
            (zerada ? semMovimento : comMovimento) << contas->FieldByName(u"conta"_s).toString().trimmed();
        }
        contas.reset();
        std::sort(comMovimento.begin(), comMovimento.end());

        SubjectInfo().Max = static_cast<int>(semMovimento.size());
        SubjectInfo().Position = 0;
        NotifyObservers();
        TKVQueryPtr del = TBalanceteMensalDAO::Consulta(
            u"DELETE FROM balancete_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id AND conta = :pconta"_s,
            CompetenciaMensalID);
        for (int i = 0; i < semMovimento.size(); ++i) {
            SubjectInfo().Position = i + 1;
            if ((i + 1) % Notificar == 0)
                NotifyObservers();
            if (SomaContasSinteticas::TemContaAbaixo(comMovimento, semMovimento[i]))
                continue;
            del->SetParam(u"pconta"_s, semMovimento[i]);
            del->ExecSQL(u"excluir a conta %1"_s.arg(semMovimento[i]));
        }
        tx.Commit();
    } catch (const std::exception &e) {
        throw EKVError(u"Erro ao exluir contas sem movimento. "_s + u"\r\n"_s + QString::fromUtf8(e.what()));
    }
}
