/*
 * Builds the window that details the cash flow by month: tool bar, grid and footer, with a warning
 * panel added when the window is about to be shown. The grid model is created for the current
 * quarter, its columns are then copied to the grid without the sequence, and the header alignment
 * is adjusted last because it works on the columns already defined.
 */
#include "financial/ui/cash_flow/frm_fluxo_caixa_mensal_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/cash_flow/fluxo_caixa_mensal_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmFluxoCaixaMensalView::TFrmFluxoCaixaMensalView(QWidget *parent) : TFrmQuadroTrimestreView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmFluxoCaixaMensalView, u"Fluxo Caixa Mensal"_s, {980, 560});
    MontarBarra({AcaoImprimir()});

    // The quarter is read once, here, so the month headings stay those of the quarter current when
    // the window was built.
    auto *modelo = new TFluxoCaixaMensalGradeModel(Quadro(), QuadroValor::TrimestreAtual(), this);
    m_cxGridFluxoCaixaMensal = CriarGrade(u"cxGridFluxoCaixaMensal"_s, false, modelo, {AcaoImprimir()});
    // The sequence stays in the model only: the grid shows the description and the months.
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    // The model keeps the sequence as a column, so its Colunas has one entry more than the grid.
    // Amounts get a width of 17 and the description 60.
    for (const TQuadroGradeModel::TColuna &c : modelo->Colunas())
        if (c.campo.compare(u"id_sequencia"_s, Qt::CaseInsensitive) != 0)
            colunas.push_back({c.campo, c.caption, c.monetaria, TKVUI::GetWidthString(c.monetaria ? 17 : 60)});
    QuadroGradeView::DefinirColunas(m_cxGridFluxoCaixaMensal, colunas);
    TKVGridColumnsModel *definidas = m_cxGridFluxoCaixaMensal->ColumnsModel();
    // Centres the headings of the amount columns only, recognised by their Float value type. It
    // must follow DefinirColunas, which sets up the columns being changed.
    for (int c = 0; c < definidas->columnCount(); ++c)
        if (definidas->Column(c).valueType == u"Float"_s)
            definidas->Column(c).headerAlignment = Qt::AlignCenter;
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGridFluxoCaixaMensal);
    Raiz()->addWidget(m_cxGridFluxoCaixaMensal, 1);
    MontarRodape();
}

TFrmFluxoCaixaMensalView::~TFrmFluxoCaixaMensalView() = default;

QString TFrmFluxoCaixaMensalView::Aviso()
{
    return u"Este quadro tem como objetivo apenas possibilitar a descrição detalhada dos valores que compõe o Fluxo de "
           u"Caixa Trimestral.<br /> Os valores aqui lançados <b>não</b> tem correlação com o Fluxo de Caixa Mensal do "
           u"<b>DIOPS Mensal (Slate)</b>."_s;
}

void TFrmFluxoCaixaMensalView::AntesDeMostrar()
{
    // A panel already made is left as it is, so showing the window again does not stack a second
    // warning.
    if (m_pnlAviso)
        return;
    m_pnlAviso = TKVUI::ShowMessageAlert(Aviso(), this);
    m_pnlAviso->show();
}

void TFrmFluxoCaixaMensalView::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnFluxoCaixaMensal, windowTitle());
}
