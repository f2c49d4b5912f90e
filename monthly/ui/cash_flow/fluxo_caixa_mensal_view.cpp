/*
 * Shows the monthly cash flow in an editable grid with a tool bar and a status bar. The
 * constructor fixes the period, builds the actions, and joins the grid to a
 * TFluxoCaixaMensalValoresModel; the lines themselves are read only when FirstShow calls Carregar.
 * Typed values go through the model, which reports a failed write by a signal that becomes a
 * message box here. A completed import replaces the stored values behind the model's back, so
 * Importar loads them again.
 */
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_view.h"

#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_analise_view.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_importa_view.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_valores_model.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFluxoCaixaMensalView::TFluxoCaixaMensalView(QWidget *parent)
    : TKVfrmForm(parent), m_id(TCompetenciaMensalDAO::CompetenciaAtual())
{
    KVWidgets::Identify(this, u"TFluxoCaixaMensalView"_s, u"Fluxo Caixa Mensal"_s, {900, 600});
    // The grid takes Enter and the arrows.
    SetKeyEnter(false);
    SetKeyArrow(false);
    QVBoxLayout *root = QuadroGradeView::Raiz(this);

    m_actImportar = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_FileImport16"_s), u"Importar"_s, this),
                                     u"actImportar"_s);
    connect(m_actImportar, &QAction::triggered, this, &TFluxoCaixaMensalView::Importar);
    m_actImprimir = QuadroGradeView::AcaoImprimir(this, [this] { Imprimir(); });
    m_actImprimir->setObjectName(u"actImprimir"_s);
    m_actAnalisar = KVWidgets::Named(new QAction(u"Analisar"_s, this), u"actAnalisar"_s);
    connect(m_actAnalisar, &QAction::triggered, this, &TFluxoCaixaMensalView::Analisar);
    m_barTools = QuadroGradeView::BarraDeFerramentas(this, {m_actImportar, m_actImprimir});
    m_barTools->setObjectName(u"barTools"_s);
    m_barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    root->addWidget(m_barTools);

    m_cxGridFluxoCaixaMensal = QuadroGradeView::Grade(this, u"cxGridFluxoCaixaMensal"_s, false, {m_actImprimir});
    // Owned by this window as its parent. It has to exist before SetDataModel and the connection
    // below use it.
    m_modelo = new TFluxoCaixaMensalValoresModel(m_id, this);
    m_cxGridFluxoCaixaMensal->SetDataModel(m_modelo);
    // The order matters: valor is column 2, and both the header alignment below and the cell
    // selection in Carregar use that number.
    QuadroGradeView::DefinirColunas(m_cxGridFluxoCaixaMensal,
                                    {{u"codigo"_s, u"Código"_s, false, TKVUI::GetWidthString(7)},
                                     {u"descricao"_s, u"Descrição"_s, false, TKVUI::GetWidthString(80)},
                                     {u"valor"_s, u"Valor"_s, true, TKVUI::GetWidthString(17)}});
    m_cxGridFluxoCaixaMensal->ColumnsModel()->Column(2).headerAlignment = Qt::AlignCenter;
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGridFluxoCaixaMensal);
    // The model only signals the failure; passing this as context ends the connection together
    // with the window.
    connect(m_modelo, &TQuadroGradeModel::FalhaAoGravar, this, [](const QString &m) {
        KVWindows::MessageBox(m, u"Atenção"_s, KVMsg::IconWarning);
    });
    root->addWidget(m_cxGridFluxoCaixaMensal, 1);
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &m_pRecebemEntradaDados, &m_lblLegenda));
}

void TFluxoCaixaMensalView::FirstShow() { Carregar(); }

void TFluxoCaixaMensalView::Carregar()
{
    // Failures are reported here, so FirstShow and Importar can call this without handling
    // exceptions.
    try {
        m_modelo->Carregar();
        // The first value that takes input becomes current.
        if (!m_cxGridFluxoCaixaMensal->currentIndex().isValid())
            for (int r = 0; r < m_modelo->rowCount(); ++r)
                if (!TFluxoCaixaMensalEdicao::LinhaDeTotal(m_modelo->LinhasDoFluxo()[r].Codigo)) {
                    // r counts rows of m_modelo while the index comes from the grid's own model,
                    // so both must list the rows in the same order. If the lines begin with 100
                    // and 110, row 0 is a total and is passed over, and row 1, column 2 becomes
                    // current.
                    m_cxGridFluxoCaixaMensal->setCurrentIndex(m_cxGridFluxoCaixaMensal->model()->index(r, 2));
                    break;
                }
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

void TFluxoCaixaMensalView::Importar()
{
    TFluxoCaixaMensalImportaView d(this);
    // Any other result means no import was completed, and the lines on screen are kept.
    if (d.exec() == KVModalResult::mrOk)
        Carregar();
    // Focus goes back to the grid in either case, so typing can continue.
    m_cxGridFluxoCaixaMensal->setFocus();
}

void TFluxoCaixaMensalView::Imprimir()
{
    QuadroGradeView::Imprimir(TReportName::rptnSlateFluxoCaixaMensal, windowTitle());
}

void TFluxoCaixaMensalView::Analisar()
{
    TFluxoCaixaMensalAnaliseView d(this);
    d.exec();
}
