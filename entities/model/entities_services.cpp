/*
 * Ties the service keys declared for the schema updater to operations of this library, so that
 * code below it can call them without including entity headers. Register stores one lambda for
 * each key and none of the operations runs at that moment. When a service is called, its lambda
 * creates a temporary data-access or business object, forwards the arguments and lets the object
 * go. Register therefore has to run before the first of these services is requested.
 */
#include "entities/model/entities_services.h"

#include "entities/accounting/movimentacao_diops.h"
#include "entities/accounting/plano_conta_entity.h"
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/quadros/cp_receber_entity.h"
#include "entities/quadros/cp_repassar_entity.h"
#include "entities/quadros/fluxo_caixa_entity.h"
#include "entities/quadros/quadro_analitico_entity.h"
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "entities/reference/tb_fluxo_caixa_entity.h"
#include "entities/reference/tb_lucro_prejuizo_entity.h"
#include "entities/registration/opcao_entity.h"

namespace EntitiesServices {

// The lambdas capture nothing, so no state is carried from one call to the next. The order of the
// registrations says nothing about the order in which the operations are to be run.
void Register()
{
    using namespace ShellDatabaseServices;
    // clang-format off
    KVServiceRegistry::Register(CorrigirTabelaOpcao, [] { TOpcaoDAL().CorrigirTabela(); });
    KVServiceRegistry::Register(DeletarDuplicadosSegregacaoBeneficiario,
                                [] { TSegregacao_BeneficiarioDAL().DeletarDuplicados(); });
    KVServiceRegistry::Register(AtualizarTabelaTBFluxoCaixa, [] { TTB_FluxoCaixaDAL().AtualizarTabela(); });
    KVServiceRegistry::Register(AtualizarTabela2TBFluxoCaixa, [] { TTB_FluxoCaixaDAL().AtualizarTabela2(); });
    KVServiceRegistry::Register(AtualizarSequencia2016FluxoCaixa, [] { TFluxo_CaixaDAL().AtualizarSequencia2016(); });
    // Operator and quarter come from the caller here, not from the application variables.
    KVServiceRegistry::Register(RecalcularTotaisFluxoCaixa, [](const QString &operadora, const QString &trimestre) {
        TFluxo_CaixaDAL().RecalcularTotais(operadora, trimestre);
    });
    KVServiceRegistry::Register(RecalcularTotaisMensaisFluxoCaixa,
                                [](const QString &operadora, const QString &trimestre) {
                                    TFluxo_CaixaDAL().RecalcularTotaisMensais(operadora, trimestre);
                                });
    KVServiceRegistry::Register(AtualizarTabelaTBLucroPrejuizo, [] { TTB_Lucro_PrejuizoDAL().AtualizarTabela(); });
    // GetSLTabela fills a list handed to it, while the service returns its lines; the local list
    // joins the two forms.
    KVServiceRegistry::Register(TabelaTBLucroPrejuizo, [] {
        QStringList lines;
        TTB_Lucro_PrejuizoBLL().GetSLTabela(lines);
        return lines;
    });
    KVServiceRegistry::Register(RecriarEstruturaCPReceber, [] { TCPReceberDAL().RecriarEstruturaTodosTrimestres(); });
    KVServiceRegistry::Register(RecriarEstruturaCPRepassar, [] { TCPRepassarDAL().RecriarEstruturaTodosTrimestres(); });
    KVServiceRegistry::Register(CriarNovoQuadroAnalitico, [](const QString &operadora, const QString &trimestre) {
        TQuadroAnaliticoDAL().CriarNovo(operadora, trimestre);
    });
    KVServiceRegistry::Register(InserirNovoPlanoConta, [](const QString &id, const QString &descricao) {
        TPlanoContaDAL().InserirNovo(id, descricao);
    });
    // id is the chart's PlanoContaID; the row's own id is obtained inside InserirNovo.
    KVServiceRegistry::Register(InserirNovoPlanoContaPeriodo, [](const QString &id, const QString &periodo) {
        TPlanoContaPeriodoDAL().InserirNovo(id, periodo);
    });
    // Three arguments fit only the overload that finds the chart by its resource name, as the one
    // that takes bytes needs four. The observer keeps its null default.
    KVServiceRegistry::Register(CriarNovoPlanoContaEstrutura,
                                [](const QString &id, const QString &recurso, const QString &descricao) {
                                    TPlanoContaEstruturaDAL().CriarNovo(id, recurso, descricao);
                                });
    // Both arguments are QString, so the compiler would not notice a swap: the chart comes first,
    // then the account.
    KVServiceRegistry::Register(ContaExistsPlanoContaEstrutura, [](const QString &id, const QString &conta) {
        return TPlanoContaEstruturaDAL().ContaExists(id, conta);
    });
    KVServiceRegistry::Register(IncluirDadosParaAnoMovimentacaoDIOPS,
                                [](const QString &ano) { TMovimentacaoDIOPS().IncluirDadosParaAno(ano); });
    KVServiceRegistry::Register(Atualizar2018MovimentacaoDIOPS, [] { TMovimentacaoDIOPS().Atualizar2018(); });
    // clang-format on
}

} // namespace EntitiesServices
