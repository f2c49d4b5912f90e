#pragma once
// The names under which windows are registered with the view router and opened
// by name: by the main window's actions, by the shell's dialogs and by the
// navigation menu of a quarter. Each name is written here once; the windows,
// their registrations and the tests use these constants.
#include <QLatin1StringView>

namespace DiopsViews {

// ---- opened by the main window's actions
// Actions whose view name is built from the action's name ("T" + name from its
// fourth character + "View", TMainView::NomeViewDaAcao).
inline constexpr QLatin1StringView TGeraEnviaXMLFinanceiroView{"TGeraEnviaXMLFinanceiroView"};
inline constexpr QLatin1StringView TValidaFinanceiroView{"TValidaFinanceiroView"};
inline constexpr QLatin1StringView TCopiaCadastralView{"TCopiaCadastralView"};
inline constexpr QLatin1StringView TOpcaoView{"TOpcaoView"};
inline constexpr QLatin1StringView TGeraEnviaXMLCadastralView{"TGeraEnviaXMLCadastralView"};
inline constexpr QLatin1StringView TValidaCadastralView{"TValidaCadastralView"};
inline constexpr QLatin1StringView TDemonstrativoFinanceiroView{"TDemonstrativoFinanceiroView"};
inline constexpr QLatin1StringView TDemonstrativoCadastralView{"TDemonstrativoCadastralView"};
inline constexpr QLatin1StringView TImportaXMLFinanceiroView{"TImportaXMLFinanceiroView"};
inline constexpr QLatin1StringView TImportaXMLCadastralView{"TImportaXMLCadastralView"};
// "actDbVersion" builds "TDbVersionView"; the lookup ignores case.
inline constexpr QLatin1StringView TDBVersionView{"TDBVersionView"};
// Actions with names of their own.
inline constexpr QLatin1StringView TZQFrmManutencaoDB{"TZQFrmManutencaoDB"};
inline constexpr QLatin1StringView TFrmImportaDB{"TFrmImportaDB"};
inline constexpr QLatin1StringView TZQFrmImportaBalancete{"TZQFrmImportaBalancete"};
inline constexpr QLatin1StringView TMainMensalView{"TMainMensalView"};

// ---- opened by the shell's own windows
inline constexpr QLatin1StringView TZQFrmSelOperadoraCompetencia{"TZQFrmSelOperadoraCompetencia"};
inline constexpr QLatin1StringView TFrmNovaCompetencia{"TFrmNovaCompetencia"};
inline constexpr QLatin1StringView TZQFrmPaginaInicial{"TZQFrmPaginaInicial"};
// The movement-validation page of the options dialog (quarters from 2017).
inline constexpr QLatin1StringView TFrmMovPESLValidacao{"TFrmMovPESLValidacao"};

// ---- the sections of the navigation menu (FOLTRAMenuSecoes)
inline constexpr QLatin1StringView TfrmOperadoraView{"TfrmOperadoraView"};
inline constexpr QLatin1StringView TfrmAdministradorView{"TfrmAdministradorView"};
inline constexpr QLatin1StringView TfrmResponsavelView{"TfrmResponsavelView"};
inline constexpr QLatin1StringView TfrmRepresentanteView{"TfrmRepresentanteView"};
inline constexpr QLatin1StringView TfrmAcionistaView{"TfrmAcionistaView"};
inline constexpr QLatin1StringView TfrmControladaView{"TfrmControladaView"};
inline constexpr QLatin1StringView TfrmDependenciaView{"TfrmDependenciaView"};
inline constexpr QLatin1StringView TFrmBalanceteTrimestralView{"TFrmBalanceteTrimestralView"};
inline constexpr QLatin1StringView TFrmAtivoVinculadoView{"TFrmAtivoVinculadoView"};
inline constexpr QLatin1StringView TFrmAtivoGarantidorView{"TFrmAtivoGarantidorView"};
inline constexpr QLatin1StringView TFrmFluxoCaixaTrimestralView{"TFrmFluxoCaixaTrimestralView"};
inline constexpr QLatin1StringView TFrmIdadeSaldoIN09View{"TFrmIdadeSaldoIN09View"};
inline constexpr QLatin1StringView TFrmIdadeSaldoIN24View{"TFrmIdadeSaldoIN24View"};
inline constexpr QLatin1StringView TFrmIdadeSaldoIN36View{"TFrmIdadeSaldoIN36View"};
inline constexpr QLatin1StringView TFrmIdadeSaldoIN290View{"TFrmIdadeSaldoIN290View"};
inline constexpr QLatin1StringView TFrmLucroPrejuizoView{"TFrmLucroPrejuizoView"};
inline constexpr QLatin1StringView TFrmSolvenciaView{"TFrmSolvenciaView"};
inline constexpr QLatin1StringView TFrmIntercambioView{"TFrmIntercambioView"};
inline constexpr QLatin1StringView TFrmCorresponsabilidadeView{"TFrmCorresponsabilidadeView"};
inline constexpr QLatin1StringView TFrmPESLView{"TFrmPESLView"};
inline constexpr QLatin1StringView TSaldoPESLListView{"TSaldoPESLListView"};
inline constexpr QLatin1StringView TFrmContratoEstipuladoView{"TFrmContratoEstipuladoView"};
inline constexpr QLatin1StringView TContratoListView{"TContratoListView"};
inline constexpr QLatin1StringView TFrmCoberturaAssistencialView{"TFrmCoberturaAssistencialView"};
inline constexpr QLatin1StringView TFrmIntercambioEventualView{"TFrmIntercambioEventualView"};
inline constexpr QLatin1StringView TFrmIN20View{"TFrmIN20View"};
inline constexpr QLatin1StringView TfrmMovimentacaoPESLView{"TfrmMovimentacaoPESLView"};
inline constexpr QLatin1StringView TFrmContraprestacaoReceberView{"TFrmContraprestacaoReceberView"};
inline constexpr QLatin1StringView TFrmContraprestacaoRepassarView{"TFrmContraprestacaoRepassarView"};
inline constexpr QLatin1StringView TfrmAgrupamentoContrato{"TfrmAgrupamentoContrato"};
inline constexpr QLatin1StringView TfrmSegregacaoCorrespView{"TfrmSegregacaoCorrespView"};
inline constexpr QLatin1StringView TFrmComposicaoPFCDAView{"TFrmComposicaoPFCDAView"};
inline constexpr QLatin1StringView TfrmCorresponsabilidadeCedidaView{"TfrmCorresponsabilidadeCedidaView"};
inline constexpr QLatin1StringView TFrmCPPeriodoCoberturaView{"TFrmCPPeriodoCoberturaView"};
inline constexpr QLatin1StringView TFrmTAPView{"TFrmTAPView"};
inline constexpr QLatin1StringView TfrmModeloPadraoCapitalView{"TfrmModeloPadraoCapitalView"};
inline constexpr QLatin1StringView TFrmApuracaoCapitalCRC{"TFrmApuracaoCapitalCRC"};
inline constexpr QLatin1StringView TFrmInadimplenciaAdmbnView{"TFrmInadimplenciaAdmbnView"};
inline constexpr QLatin1StringView TFrmContrapEventos2018View{"TFrmContrapEventos2018View"};
inline constexpr QLatin1StringView TRiscoMercadoListView{"TRiscoMercadoListView"};
inline constexpr QLatin1StringView TFrmFluxoCaixaMensalView{"TFrmFluxoCaixaMensalView"};
inline constexpr QLatin1StringView TFrmSPCView{"TFrmSPCView"};
inline constexpr QLatin1StringView TFrmOPSNOPSView{"TFrmOPSNOPSView"};

// ---- opened by the monthly edition's main window and trial-balance view
inline constexpr QLatin1StringView TFluxoCaixaMensalView{"TFluxoCaixaMensalView"};
inline constexpr QLatin1StringView TBalanceteMensalImportaView{"TBalanceteMensalImportaView"};
inline constexpr QLatin1StringView TBalanceteMensalExportaView{"TBalanceteMensalExportaView"};
inline constexpr QLatin1StringView TDemonstrativoMensalRelatorioView{"TDemonstrativoMensalRelatorioView"};
inline constexpr QLatin1StringView TValidaCompetenciaMensalView{"TValidaCompetenciaMensalView"};
inline constexpr QLatin1StringView TXmlMensalEnviaView{"TXmlMensalEnviaView"};
inline constexpr QLatin1StringView TXmlMensalImportaView{"TXmlMensalImportaView"};
inline constexpr QLatin1StringView TOpcaoMensalView{"TOpcaoMensalView"};

// ---- the windows every send window shares (transmission); TFrmSenhaANS returns the
// password it asked for (its line edit is "edtSenha"); the file TFrmVisualizaRecibo
// shows is its property "FileName"
inline constexpr QLatin1StringView TFrmSenhaANS{"TFrmSenhaANS"};
inline constexpr QLatin1StringView TFrmProxy{"TFrmProxy"};
inline constexpr QLatin1StringView TFrmCircularProgress{"TFrmCircularProgress"};
inline constexpr QLatin1StringView TFrmVisualizaRecibo{"TFrmVisualizaRecibo"};
inline constexpr QLatin1StringView TFrmInformacaoEnvioXML{"TFrmInformacaoEnvioXML"};
inline constexpr QLatin1StringView TFrmEnvioRelObrigatorio{"TFrmEnvioRelObrigatorio"};

} // namespace DiopsViews
