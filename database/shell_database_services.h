#pragma once
// Services the database lifecycle calls and later libraries register. The backup
// windows, as the database lifecycle reaches them from code without widgets: the
// shell's window library registers each (ZQShellDatabaseViews::Register); each
// answers a modal result (KVModalResult: 1 OK, 2 Cancel).
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_system_currency.h"

#include <QString>

class TKVDataSet;

namespace ShellDatabaseServices {
// The automatic-backup reminder.
inline constexpr TKVServiceKey<int()> MostrarBackupConfirma{"TUI.MostrarBackupConfirma"};
// The backup wizard and, after OK, its result window.
inline constexpr TKVServiceKey<int()> MostrarGerarBackup{"TUI.MostrarGerarBackup"};
// The restore wizard.
inline constexpr TKVServiceKey<int()> MostrarRestaurarBackup{"TUI.MostrarRestaurarBackup"};

// The trial-balance entry points the schema steps reach, registered by the reporting
// periods (PeriodsServices::Register).
// TBalanceteDAL::Recriar(trimestre).
inline constexpr TKVServiceKey<void(const QString &trimestre)> RecriarBalancete{"TBalanceteDAL.Recriar"};
// TFOLTRAUI::RecalcularSaldo(operadora, trimestre).
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> RecalcularSaldo{
    "TFOLTRAUI.RecalcularSaldo"};
// TFOLTRAUI::ExcluirContaSemMovimento(operadora, trimestre, mostrarProgresso).
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre, bool mostrarProgresso)>
    ExcluirContaSemMovimento{"TFOLTRAUI.ExcluirContaSemMovimento"};

// The analytic-table rows of a stored quarter that has none, registered by the
// reporting periods (PeriodsServices::Register). TFOLTRACriaTrimestre::CriarQuadroAnalitico.
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> CriarQuadroAnalitico{
    "TFOLTRACriaTrimestre.CriarQuadroAnalitico"};

// The profit-and-loss total of a stored quarter, registered by the financial sections
// (FinancialServices::Register). TLucro_PrejuizoDAL::Recalcular(operadora, trimestre).
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> RecalcularLucroPrejuizo{
    "TLucro_PrejuizoDAL.Recalcular"};

// The PESL movement operations the schema steps reach, registered by the reporting
// periods (PeriodsServices::Register). Values are of the current operator.
// TMovPESLValidacaoDAL::CriarTodos().
inline constexpr TKVServiceKey<void()> CriarTodosMovPESLValidacao{"TMovPESLValidacaoDAL.CriarTodos"};
// TMovPESLLancamentoDAL::VerificarEstruturaTodosAnosMes().
inline constexpr TKVServiceKey<void()> VerificarEstruturaMovPESL{
    "TMovPESLLancamentoDAL.VerificarEstruturaTodosAnosMes"};
// TMovPESLLancamentoDAL::GetValor(AnoMes, Identificador).
inline constexpr TKVServiceKey<TKVCurrency(const QString &AnoMes, const QString &Identificador)> GetValorMovPESL{
    "TMovPESLLancamentoDAL.GetValor"};
// TMovPESLLancamentoDAL::GetTotalAnoMes(AnoMes, CodigoIni, CodigoFim).
inline constexpr TKVServiceKey<TKVCurrency(const QString &AnoMes, int CodigoIni, int CodigoFim)> GetTotalAnoMesMovPESL{
    "TMovPESLLancamentoDAL.GetTotalAnoMes"};
// TMovPESLLancamentoDAL::Salvar(AnoMes, Identificador, Valor).
inline constexpr TKVServiceKey<void(const QString &AnoMes, const QString &Identificador, const TKVCurrency &Valor)>
    SalvarMovPESL{"TMovPESLLancamentoDAL.Salvar"};
// TMovPESLLancamentoDAL::CopiarDadosParaMovIndenizavel(ID_Operadora); blank: every operator.
inline constexpr TKVServiceKey<void(const QString &ID_Operadora)> CopiarDadosParaMovIndenizavel{
    "TMovPESLLancamentoDAL.CopiarDadosParaMovIndenizavel"};
// TMovimentacaoPESL::ConfigurarSinal(DataSet, FieldName) on the data set's current record.
inline constexpr TKVServiceKey<void(TKVDataSet &DataSet, const QString &FieldName)> ConfigurarSinalMovPESL{
    "TMovimentacaoPESL.ConfigurarSinal"};

// The coverage rows of a stored quarter, rebuilt by the quarter creator, registered by
// the reporting periods (PeriodsServices::Register). TFOLTRACriaTrimestre::CriarCoberturaAssistencial.
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> CriarCoberturaAssistencial{
    "TFOLTRACriaTrimestre.CriarCoberturaAssistencial"};

// The considerations receivable of every stored month, registered by the financial
// sections (FinancialServices::Register). TContraprestacaoReceber::RecalcularTodosTrimestres()
// and TContraprestacaoReceber::ConfigurarSinal().
inline constexpr TKVServiceKey<void()> RecalcularTodosTrimestresCPReceber{
    "TContraprestacaoReceber.RecalcularTodosTrimestres"};
inline constexpr TKVServiceKey<void()> ConfigurarSinalCPReceber{"TContraprestacaoReceber.ConfigurarSinal"};

// The entity library's operations the schema steps reach, registered by
// EntitiesServices::Register.
inline constexpr TKVServiceKey<void()> CorrigirTabelaOpcao{"TOpcaoDAL.CorrigirTabela"};
inline constexpr TKVServiceKey<void()> DeletarDuplicadosSegregacaoBeneficiario{
    "TSegregacao_BeneficiarioDAL.DeletarDuplicados"};
inline constexpr TKVServiceKey<void()> AtualizarTabelaTBFluxoCaixa{"TTB_FluxoCaixaDAL.AtualizarTabela"};
inline constexpr TKVServiceKey<void()> AtualizarTabela2TBFluxoCaixa{"TTB_FluxoCaixaDAL.AtualizarTabela2"};
inline constexpr TKVServiceKey<void()> AtualizarSequencia2016FluxoCaixa{"TFluxo_CaixaDAL.AtualizarSequencia2016"};
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> RecalcularTotaisFluxoCaixa{
    "TFluxo_CaixaDAL.RecalcularTotais"};
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)>
    RecalcularTotaisMensaisFluxoCaixa{"TFluxo_CaixaDAL.RecalcularTotaisMensais"};
inline constexpr TKVServiceKey<void()> AtualizarTabelaTBLucroPrejuizo{"TTB_Lucro_PrejuizoDAL.AtualizarTabela"};
// The built-in profit-and-loss lines ("codigo;sequencia;identificador;descricao;ano"),
// for a step that writes them with the columns of its own version.
inline constexpr TKVServiceKey<QStringList()> TabelaTBLucroPrejuizo{"TTB_Lucro_PrejuizoBLL.GetSLTabela"};
inline constexpr TKVServiceKey<void()> RecriarEstruturaCPReceber{"TCPReceberDAL.RecriarEstruturaTodosTrimestres"};
inline constexpr TKVServiceKey<void()> RecriarEstruturaCPRepassar{"TCPRepassarDAL.RecriarEstruturaTodosTrimestres"};
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> CriarNovoQuadroAnalitico{
    "TQuadroAnaliticoDAL.CriarNovo"};
inline constexpr TKVServiceKey<void(const QString &PlanoContaID, const QString &Descricao)> InserirNovoPlanoConta{
    "TPlanoContaDAL.InserirNovo"};
inline constexpr TKVServiceKey<void(const QString &PlanoContaID, const QString &Periodo)> InserirNovoPlanoContaPeriodo{
    "TPlanoContaPeriodoDAL.InserirNovo"};
// Replaces the chart's accounts by those of the chart resource (all or nothing).
inline constexpr TKVServiceKey<void(
    const QString &PlanoContaID, const QString &NomeRecurso, const QString &DescricaoPlano)>
    CriarNovoPlanoContaEstrutura{"TPlanoContaEstruturaDAL.CriarNovo"};
inline constexpr TKVServiceKey<bool(const QString &PlanoContaID, const QString &Conta)> ContaExistsPlanoContaEstrutura{
    "TPlanoContaEstruturaDAL.ContaExists"};
inline constexpr TKVServiceKey<void(const QString &Ano)> IncluirDadosParaAnoMovimentacaoDIOPS{
    "TMovimentacaoDIOPS.IncluirDadosParaAno"};
inline constexpr TKVServiceKey<void()> Atualizar2018MovimentacaoDIOPS{"TMovimentacaoDIOPS.Atualizar2018"};

// The files left in the program folder by the self-update, registered by the shell's
// main window (ZQMain::RegistrarServicos). TZQMain::ExcluirArquivosTemporariosAtualizacao.
inline constexpr TKVServiceKey<void()> ExcluirArquivosTemporariosAtualizacao{
    "TZQMain.ExcluirArquivosTemporariosAtualizacao"};
} // namespace ShellDatabaseServices
