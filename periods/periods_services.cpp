/*
 * Binds the registry keys to the trial-balance, PESL movement and quarter-creation classes, so
 * that a caller holding only a key reaches them without including their headers. Registration
 * itself does none of the work: a call through a key builds the data-access or creation object it
 * needs, or goes to a static member, and keeps nothing for the next call. Errors raised by the
 * called classes are not caught here and pass on to the caller.
 */
#include "periods/periods_services.h"

#include "entities/model/entities_services.h"
#include "framework/data/kv_data_connection.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/foltra_ui.h"
#include "periods/creation/foltra_cria_trimestre.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"
#include "periods/pesl/mov_pesl_validacao_entity.h"
#include "periods/pesl/movimentacao_pesl.h"
#include "database/shell_database_services.h"

namespace PeriodsServices {

// The lambdas capture nothing, so they stay valid after this function returns. Their parameters
// have to fit the function type declared with the key; change both together.
void Register()
{
    // clang-format off
    KVServiceRegistry::Register(ShellDatabaseServices::RecriarBalancete,
                                [](const QString &trimestre) { TBalanceteDAL().Recriar(trimestre); });
    KVServiceRegistry::Register(
        ShellDatabaseServices::RecalcularSaldo,
        [](const QString &operadora, const QString &trimestre) { TFOLTRAUI::RecalcularSaldo(operadora, trimestre); });
    KVServiceRegistry::Register(ShellDatabaseServices::ExcluirContaSemMovimento,
                                [](const QString &operadora, const QString &trimestre, bool mostrarProgresso) {
                                    TFOLTRAUI::ExcluirContaSemMovimento(operadora, trimestre, mostrarProgresso);
                                });
    // clang-format on

    using namespace ShellDatabaseServices;
    // clang-format off
    KVServiceRegistry::Register(CriarTodosMovPESLValidacao, [] { TMovPESLValidacaoDAL().CriarTodos(); });
    // SalvarMovPESL only updates lines that exist, so an incomplete month needs this repair before
    // values are written to the lines it lacks.
    KVServiceRegistry::Register(VerificarEstruturaMovPESL,
                                [] { TMovPESLLancamentoDAL().VerificarEstruturaTodosAnosMes(); });
    KVServiceRegistry::Register(GetValorMovPESL, [](const QString &AnoMes, const QString &Identificador) {
        return TMovPESLLancamentoDAL().GetValor(AnoMes, Identificador);
    });
    KVServiceRegistry::Register(GetTotalAnoMesMovPESL, [](const QString &AnoMes, int CodigoIni, int CodigoFim) {
        return TMovPESLLancamentoDAL().GetTotalAnoMes(AnoMes, CodigoIni, CodigoFim);
    });
    KVServiceRegistry::Register(SalvarMovPESL,
                                [](const QString &AnoMes, const QString &Identificador, const TKVCurrency &Valor) {
                                    TMovPESLLancamentoDAL().Salvar(AnoMes, Identificador, Valor);
                                });
    KVServiceRegistry::Register(CopiarDadosParaMovIndenizavel, [](const QString &ID_Operadora) {
        TMovPESLLancamentoDAL().CopiarDadosParaMovIndenizavel(ID_Operadora);
    });
    // ConfigurarSinal is a static member, so it is registered directly, without a lambda around
    // it.
    KVServiceRegistry::Register(ConfigurarSinalMovPESL, TMovimentacaoPESL::ConfigurarSinal);
    // clang-format on

    // Quarter creation, for the new-period dialog, and two of its steps on a stored
    // quarter (the coverage repair, the updater), each all or nothing.
    // clang-format off
    KVServiceRegistry::Register(
        NovoTrimestre, [](const QString &operadora, const QString &trimestre, const QString &modalidade, bool copiar) {
            // No transaction is opened here, unlike in the two steps below; the promise that a
            // failure leaves no row rests on Novo.
            TFOLTRACriaTrimestre(operadora, trimestre).Novo(operadora, trimestre, modalidade, copiar);
        });
    KVServiceRegistry::Register(EntitiesServices::CriarCoberturaAssistencial,
                                [](const QString &operadora, const QString &trimestre) {
                                    // Opened before the creation object is built, so its
                                    // constructor runs inside the transaction too. An exception
                                    // leaves the lambda before Commit.
                                    TKVTransaction tx;
                                    TFOLTRACriaTrimestre(operadora, trimestre).CriarCoberturaAssistencial();
                                    tx.Commit();
                                });
    KVServiceRegistry::Register(CriarQuadroAnalitico, [](const QString &operadora, const QString &trimestre) {
        TKVTransaction tx;
        TFOLTRACriaTrimestre(operadora, trimestre).CriarQuadroAnalitico();
        tx.Commit();
    });
    // clang-format on
}

} // namespace PeriodsServices
