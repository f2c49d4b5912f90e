/*
 * Builds the quarterly cash-flow window and lets the user replace its amounts with totals taken
 * from the monthly detail. The same actions feed the tool bar and the grid, so they have to exist
 * before either is built. The model supplies the columns for the grid, and after totalling the
 * grid is reloaded from the quadro.
 */
#include "financial/ui/cash_flow/frm_fluxo_caixa_trimestral_view.h"

#include "financial/ui/cash_flow/fluxo_caixa_trimestral_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmFluxoCaixaTrimestralView::TFrmFluxoCaixaTrimestralView(QWidget *parent) : TFrmQuadroTrimestreView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmFluxoCaixaTrimestralView, u"Fluxo Caixa Trimestral"_s, {900, 560});

    // Parented to the window, which therefore deletes the action. The bar and the grid below only
    // share it.
    m_alTotalizar = new QAction(KVRes::LoadIcon(u"KV_CALCULATOR16"_s), u"Totalizar pelo Detalhado"_s, this);
    m_alTotalizar->setObjectName(u"alTotalizar"_s);
    m_alTotalizar->setToolTip(u"Totalizar pelos mensais"_s);
    connect(m_alTotalizar, &QAction::triggered, this, &TFrmFluxoCaixaTrimestralView::alTotalizarExecute);
    m_alImportar = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_FILEIMPORT16"_s), u"Importar"_s, this),
                                    u"alImportar"_s);
    connect(m_alImportar, &QAction::triggered, this, &TFrmFluxoCaixaTrimestralView::alImportarExecute);
    MontarBarra({m_alTotalizar, AcaoImprimir(), m_alImportar});

    auto *modelo = new TFluxoCaixaTrimestralGradeModel(Quadro(), this);
    m_cxGridFluxoCaixa = CriarGrade(
        u"cxGridFluxoCaixa"_s, false, modelo, {m_alTotalizar, AcaoImprimir(), m_alImportar});
    // The sequence stays in the model only.
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    // Widths depend on the kind of column: 17 for the amount, 7 for the code and 70 for the
    // description. The sequence is left out of the grid but remains available from the model.
    for (const TQuadroGradeModel::TColuna &c : modelo->Colunas())
        if (c.campo.compare(u"id_sequencia"_s, Qt::CaseInsensitive) != 0)
            colunas.push_back({c.campo,
                               c.caption,
                               c.monetaria,
                               TKVUI::GetWidthString(c.monetaria ? 17 : (c.campo == u"codigo"_s ? 7 : 70))});
    QuadroGradeView::DefinirColunas(m_cxGridFluxoCaixa, colunas);
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGridFluxoCaixa);
    Raiz()->addWidget(m_cxGridFluxoCaixa, 1);
    MontarRodape();
}

TFrmFluxoCaixaTrimestralView::~TFrmFluxoCaixaTrimestralView() = default;

// Asks up to two questions before overwriting the typed amounts. The first is always put. The
// second appears only when the detail holds no entries, since totalling would then set the
// quarterly amounts to zero. Any answer but Yes leaves the method at once, with nothing written
// and no reload.
void TFrmFluxoCaixaTrimestralView::alTotalizarExecute()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    if (ui.MessageBox(u"Você deseja totalizar o Fluxo de Caixa Trimestral pelos valores lançados no Fluxo de Caixa "
                      u"Detalhado ?\r\n\r\nAtenção: Os Valores lançados atualmente serão substituídos."_s,
                      u"Totalizar pelos Mensais"_s,
                      KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    // The check of the detail sits inside the try as well, so an EKVError raised while reading it
    // is reported like one raised by the totalling.
    try {
        // The left side is tested first, so a filled detail goes straight to the totalling without
        // the second question.
        if (!Quadro().DetalhadoPreenchido() &&
            ui.MessageBox(
                u"O Fluxo de Caixa Detalhado não contém lançamentos (está zerado), o Fluxo de Caixa Trimestral "
                u"também ficará zerado.\r\n\r\nConfirma a totalização?"_s,
                u"Confirma a Totalização"_s,
                KVMsg::YesNo) != KVMsg::IdYes)
            return;
        Quadro().TotalizarPeloDetalhado();
    } catch (const EKVError &e) {
        ui.MessageBox(e.message(), windowTitle(), KVMsg::OK | KVMsg::IconWarning);
    }
    // Reached after success and after a reported error alike, so the grid shows what the quadro
    // holds in both cases.
    Recarregar();
    m_cxGridFluxoCaixa->setFocus();
}

void TFrmFluxoCaixaTrimestralView::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnFluxoCaixaTrimestral, windowTitle());
}

void TFrmFluxoCaixaTrimestralView::alImportarExecute()
{
    KVUserInterface::Current().MessageBox(u"Aguarde nova versão !"_s, u"Em desenvolvimento"_s, KVMsg::OK);
}
