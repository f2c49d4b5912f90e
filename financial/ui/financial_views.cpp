/*
 * Makes the financial windows available by name and supplies substitute pictures for a few image
 * names. Register first runs registrarImagens, which fills in only the names that have no picture,
 * and then ties each window class to its DiopsViews constant. Both steps write into shared
 * registries, KVRes and KVViewRegistry, and keep no state here. The pictures are not drawn at this
 * stage: a function is stored for each and makes the image when called with a size.
 */
#include "financial/ui/financial_views.h"

#include "financial/ui/ageing/frm_idade_saldo_in09_view.h"
#include "financial/ui/ageing/frm_idade_saldo_in24_view.h"
#include "financial/ui/ageing/frm_idade_saldo_in290_view.h"
#include "financial/ui/ageing/frm_idade_saldo_in36_view.h"
#include "financial/ui/coresponsibility/frm_contrap_eventos2018_view.h"
#include "financial/ui/coresponsibility/frm_corresponsabilidade_cedida_view.h"
#include "financial/ui/coresponsibility/frm_corresponsabilidade_view.h"
#include "financial/ui/coresponsibility/frm_segregacao_corresp_view.h"
#include "financial/ui/contracts/contrato_list_view.h"
#include "financial/ui/contracts/frm_contrato_estipulado_view.h"
#include "financial/ui/coverage/frm_cobertura_assistencial_view.h"
#include "financial/ui/guarantee/frm_ativo_garantidor_view.h"
#include "financial/ui/guarantee/frm_ativo_vinculado_view.h"
#include "financial/ui/premiums/frm_contraprestacao_receber_view.h"
#include "financial/ui/premiums/frm_contraprestacao_repassar_view.h"
#include "financial/ui/premiums/frm_cp_periodo_cobertura_view.h"
#include "financial/ui/capital/frm_modelo_padrao_capital_view.h"
#include "financial/ui/intercambio/frm_intercambio_eventual_view.h"
#include "financial/ui/intercambio/frm_intercambio_view.h"
#include "financial/ui/in20/frm_in20_view.h"
#include "financial/ui/cash_flow/frm_fluxo_caixa_mensal_view.h"
#include "financial/ui/cash_flow/frm_fluxo_caixa_trimestral_view.h"
#include "financial/ui/pesl/frm_mov_pesl_validacao.h"
#include "financial/ui/pfcda/frm_composicao_pfcda_view.h"
#include "financial/ui/pesl/frm_movimentacao_pesl_view.h"
#include "financial/ui/pesl/frm_pesl_view.h"
#include "financial/ui/pesl/frm_tap_view.h"
#include "financial/ui/pesl/saldo_pesl_list_view.h"
#include "financial/ui/profit_loss/frm_lucro_prejuizo_view.h"
#include "financial/ui/solvency/frm_solvencia_view.h"
#include "financial/ui/crc/frm_apuracao_capital_crc.h"
#include "financial/ui/default_rate/frm_inadimplencia_admbn_view.h"
#include "financial/ui/grouping/frm_agrupamento_contrato.h"
#include "financial/ui/market_risk/risco_mercado_list_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"

#include <QApplication>
#include <QStyle>

namespace FinancialViews {

namespace {

// Pictures of the section windows that the program carries no file for: the style's own.
void registrarImagens()
{
    // Pairs an image name with one of Qt's standard icons. KV_PRINT16, for example, is the name
    // the "Créditos e Débitos" list gives its Imprimir action. A further fallback needs just one
    // more pair, since the loop takes its range from the array.
    const struct {
        const char *name;
        QStyle::StandardPixmap pixmap;
    } imagens[] = {{"KV_CLEARALL16", QStyle::SP_DialogResetButton},
                   {"KV_PRINT16", QStyle::SP_FileDialogDetailedView},
                   {"FOLTRA_APAGAR16", QStyle::SP_ArrowUp},
                   {"FOLTRA_ARECEBER16", QStyle::SP_ArrowDown},
                   {"KV_FASTINFO16", QStyle::SP_MessageBoxInformation}};
    for (const auto &img : imagens) {
        // The names are plain ASCII, which fromLatin1 converts exactly; the same string then
        // serves for the check and for the registration.
        const QString name = QString::fromLatin1(img.name);
        // A picture that is already there wins: if KV_PRINT16 has one, SP_FileDialogDetailedView
        // is not used and the loop goes on to the next name.
        if (KVRes::HasImage(name))
            continue;
        // The pixmap value is copied into the lambda because imagens is local to this function,
        // while the stored function can be called long after it returns. A reference to img would
        // be left dangling.
        KVRes::RegisterImage(name, [pixmap = img.pixmap](int size) {
            // The style is looked up at each call, not at registration, so the picture follows the
            // style in use at that moment.
            QStyle *style = QApplication::style();
            // Without a style the result is a null QImage, which avoids calling standardIcon
            // through a null pointer.
            return style ? style->standardIcon(pixmap).pixmap(size, size).toImage() : QImage();
        });
    }
}

} // namespace

// Each class is registered under the constant of the same name, so a mismatch within a line would
// open the wrong window. Since the class is a template argument, a new window needs its header
// included above, its constant in DiopsViews and its own line here.
void Register()
{
    // Done before the window names are registered, so the fallback pictures are in place before a
    // window can be opened through them.
    registrarImagens();
    // The four ageing windows are separate classes with separate names; IN09, IN24, IN36 and IN290
    // are told apart by the name requested, not by a parameter.
    KVViewRegistry::RegisterClass<TFrmIdadeSaldoIN09View>(DiopsViews::TFrmIdadeSaldoIN09View);
    KVViewRegistry::RegisterClass<TFrmIdadeSaldoIN24View>(DiopsViews::TFrmIdadeSaldoIN24View);
    KVViewRegistry::RegisterClass<TFrmIdadeSaldoIN36View>(DiopsViews::TFrmIdadeSaldoIN36View);
    KVViewRegistry::RegisterClass<TFrmIdadeSaldoIN290View>(DiopsViews::TFrmIdadeSaldoIN290View);
    KVViewRegistry::RegisterClass<TFrmLucroPrejuizoView>(DiopsViews::TFrmLucroPrejuizoView);
    KVViewRegistry::RegisterClass<TFrmIntercambioView>(DiopsViews::TFrmIntercambioView);
    KVViewRegistry::RegisterClass<TFrmIntercambioEventualView>(DiopsViews::TFrmIntercambioEventualView);
    KVViewRegistry::RegisterClass<TFrmCPPeriodoCoberturaView>(DiopsViews::TFrmCPPeriodoCoberturaView);
    KVViewRegistry::RegisterClass<TFrmContraprestacaoReceberView>(DiopsViews::TFrmContraprestacaoReceberView);
    KVViewRegistry::RegisterClass<TFrmContraprestacaoRepassarView>(DiopsViews::TFrmContraprestacaoRepassarView);
    KVViewRegistry::RegisterClass<TFrmPESLView>(DiopsViews::TFrmPESLView);
    KVViewRegistry::RegisterClass<TFrmTAPView>(DiopsViews::TFrmTAPView);
    // Some classes begin with Tfrm and others with TFrm. C++ tells them apart, so the spelling has
    // to follow the class declaration and the constant exactly.
    KVViewRegistry::RegisterClass<TfrmMovimentacaoPESLView>(DiopsViews::TfrmMovimentacaoPESLView);
    KVViewRegistry::RegisterClass<TFrmMovPESLValidacao>(DiopsViews::TFrmMovPESLValidacao);
    KVViewRegistry::RegisterClass<TSaldoPESLListView>(DiopsViews::TSaldoPESLListView);
    KVViewRegistry::RegisterClass<TfrmModeloPadraoCapitalView>(DiopsViews::TfrmModeloPadraoCapitalView);
    KVViewRegistry::RegisterClass<TfrmSegregacaoCorrespView>(DiopsViews::TfrmSegregacaoCorrespView);
    KVViewRegistry::RegisterClass<TFrmContrapEventos2018View>(DiopsViews::TFrmContrapEventos2018View);
    KVViewRegistry::RegisterClass<TFrmAtivoGarantidorView>(DiopsViews::TFrmAtivoGarantidorView);
    KVViewRegistry::RegisterClass<TFrmAtivoVinculadoView>(DiopsViews::TFrmAtivoVinculadoView);
    KVViewRegistry::RegisterClass<TFrmFluxoCaixaMensalView>(DiopsViews::TFrmFluxoCaixaMensalView);
    KVViewRegistry::RegisterClass<TFrmFluxoCaixaTrimestralView>(DiopsViews::TFrmFluxoCaixaTrimestralView);
    KVViewRegistry::RegisterClass<TFrmSolvenciaView>(DiopsViews::TFrmSolvenciaView);
    KVViewRegistry::RegisterClass<TFrmCorresponsabilidadeView>(DiopsViews::TFrmCorresponsabilidadeView);
    KVViewRegistry::RegisterClass<TfrmCorresponsabilidadeCedidaView>(DiopsViews::TfrmCorresponsabilidadeCedidaView);
    KVViewRegistry::RegisterClass<TFrmIN20View>(DiopsViews::TFrmIN20View);
    // Of the credit-risk windows this is the one registered here;
    // TFrmOperadoraCreditosDebitosCRCList and TFrmFundosInvestimentosCRC get no name of their own
    // in this function.
    KVViewRegistry::RegisterClass<TFrmApuracaoCapitalCRC>(DiopsViews::TFrmApuracaoCapitalCRC);
    KVViewRegistry::RegisterClass<TfrmAgrupamentoContrato>(DiopsViews::TfrmAgrupamentoContrato);
    // The window's constructor passes this same constant to KVWidgets::Identify, so the registered
    // name and the one the window identifies itself with come from one place.
    KVViewRegistry::RegisterClass<TFrmInadimplenciaAdmbnView>(DiopsViews::TFrmInadimplenciaAdmbnView);
    KVViewRegistry::RegisterClass<TRiscoMercadoListView>(DiopsViews::TRiscoMercadoListView);
    KVViewRegistry::RegisterClass<TFrmCoberturaAssistencialView>(DiopsViews::TFrmCoberturaAssistencialView);
    KVViewRegistry::RegisterClass<TFrmContratoEstipuladoView>(DiopsViews::TFrmContratoEstipuladoView);
    KVViewRegistry::RegisterClass<TContratoListView>(DiopsViews::TContratoListView);
    KVViewRegistry::RegisterClass<TFrmComposicaoPFCDAView>(DiopsViews::TFrmComposicaoPFCDAView);
}

} // namespace FinancialViews
