/*
 * Rolls the tax accounts and balances of one quarter forward into another with SQL that reads and
 * writes the same two tables. Copiar first checks that the source has rows, then, inside one
 * transaction, deletes the operator's target rows and inserts the source rows with their amounts
 * shifted. The target is emptied first so that a repeated copy replaces rows instead of adding to
 * them. Commit comes after both inserts, and each stage wraps a database failure in its own
 * message.
 */
#include "periods/creation/copiar_in20_tributo_conta.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/quadros/tributo_conta_entity.h"
#include "framework/data/kv_data.h"
#include "periods/balance/balancete_entity.h"
#include "framework/data/kv_data_connection.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

bool TCopiarIn20TributoConta::Copiar(const QString &TrimestreTarget, const QString &TrimestreSource)
{
    // Checked before the transaction opens and before any delete, so a missing source leaves the
    // target's rows alone.
    if (!TTributo_ContaDAL().ExisteTributoConta(TrimestreSource))
        throw EKVError(u"O Trimestre Anterior "_s + TCompetenciaTrimestral::IncluirBarra(TrimestreSource) +
                       u" não está cadastrado."_s);
    const QString operadora = QuadroValor::OperadoraAtual();
    TKVTransaction tx;

    if (TTributo_ContaDAL().ExisteTributoConta(TrimestreTarget)) {
        try {
            TBalanceteDAL::Consulta(
                u"delete from Tributo_Saldo where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "_s,
                operadora,
                TrimestreTarget)
                ->ExecSQL(u"excluir os saldos de tributos do trimestre"_s);
            TBalanceteDAL::Consulta(
                u"delete from Tributo_Conta where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "_s,
                operadora,
                TrimestreTarget)
                ->ExecSQL(u"excluir as contas de tributos do trimestre"_s);
        } catch (const std::exception &e) {
            throw EKVError(u"Erro ao exluir os Lançamentos\r\n\r\n"_s + QString::fromUtf8(e.what()));
        }
    }

    try {
        // A final balance of 1000 in the source becomes both the initial and the final balance
        // here, with valorPagoTrim and valorAtualMone at 0. The casts give a type to parameters
        // that stand alone in the select list.
        auto conta = TBalanceteDAL::Consulta(
            u"insert into Tributo_Conta (id_trimestre, id_operadora, id_conta, dtCompetencia, valorInicialTrim, "
            "valorPagoTrim, valorAtualMone, valorSaldoFinalTrim) "
            "select cast(:pdestino as varchar(6)), id_operadora, id_conta, cast(:pdata as date), valorSaldoFinalTrim, "
            "0, 0, valorSaldoFinalTrim from Tributo_Conta "
            "where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
            operadora,
            TrimestreSource);
        conta->SetParam(u"pdestino"_s, TrimestreTarget);
        conta->SetParam(u"pdata"_s, TCompetenciaTrimestral::GetDataFinalTrimestre(TrimestreTarget));
        conta->ExecSQL(u"copiar as contas de tributos do trimestre anterior"_s);

        // Parcels due become due minus paid, a null counting as 0: 60 due and 3 paid give 57 due
        // and 0 paid. dataCompetencia is carried unchanged, unlike dtCompetencia above, which
        // takes the target quarter's end date.
        auto saldo = TBalanceteDAL::Consulta(
            u"insert into Tributo_Saldo (id_operadora, id_trimestre, id_conta, sequencia, tipoImposto, nomeImposto, "
            "dataCompetencia, dataAdesaoRefis, qtdeParcelas, valorTotalFinanciado, valorTotalPago, valorSaldoTrim, "
            "qtdeParcelasDevidas, valorPagoTrim, qtdeParcelasPagas, valorAtualMone, valorSaldoFinalTrim) "
            "select id_operadora, cast(:pdestino as varchar(6)), id_conta, sequencia, tipoImposto, nomeImposto, "
            "dataCompetencia, dataAdesaoRefis, qtdeParcelas, 0, 0, valorSaldoFinalTrim, "
            "coalesce(qtdeParcelasDevidas, 0) - coalesce(qtdeParcelasPagas, 0), 0, 0, 0, valorSaldoFinalTrim "
            "from Tributo_Saldo where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
            operadora,
            TrimestreSource);
        saldo->SetParam(u"pdestino"_s, TrimestreTarget);
        saldo->ExecSQL(u"copiar os saldos de tributos do trimestre anterior"_s);
        tx.Commit();
    } catch (const std::exception &e) {
        throw EKVError(u"Erro ao Salvar os dados\r\n\r\n"_s + QString::fromUtf8(e.what()));
    }
    return true;
}
