/*
 * Shows the profit-and-loss lines in a grid without bands, whose columns come from the model
 * instead of being listed here. The constructor creates the model over the base window's quadro,
 * converts its columns for the grid and then looks up where the description landed. Reloading is
 * left to the base window, and printing goes through the shared report call.
 */
#include "financial/ui/profit_loss/frm_lucro_prejuizo_view.h"

#include "financial/ui/profit_loss/lucro_prejuizo_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/system/diops_view_names.h"

#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmLucroPrejuizoView::TFrmLucroPrejuizoView(QWidget *parent) : TFrmQuadroTrimestreView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmLucroPrejuizoView, u"Lucros ou Prejuízos"_s, {760, 420});
    MontarBarra({AcaoImprimir()});

    auto *modelo = new TLucroPrejuizoGradeModel(Quadro(), this);
    m_cxGridLucroPrej = CriarGrade(u"cxGridLucroPrej"_s, false, modelo, {AcaoImprimir()});
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    for (const TQuadroGradeModel::TColuna &c : modelo->Colunas())
        colunas.push_back({c.campo, c.caption, c.monetaria, TKVUI::GetWidthString(c.monetaria ? 17 : 50)});
    QuadroGradeView::DefinirColunas(m_cxGridLucroPrej, colunas);
    // Runs after DefinirColunas, which fills the columns searched here. The comparison is
    // case-sensitive, and without a match the index stays 0.
    for (int c = 0; c < m_cxGridLucroPrej->ColumnsModel()->columnCount(); ++c)
        if (m_cxGridLucroPrej->ColumnsModel()->Columns()[static_cast<size_t>(c)].fieldName ==
            QLatin1String("descricao"))
            FindexColumnDescricao = c;
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGridLucroPrej);
    Raiz()->addWidget(m_cxGridLucroPrej, 1);
    MontarRodape();
}

TFrmLucroPrejuizoView::~TFrmLucroPrejuizoView() = default;

void TFrmLucroPrejuizoView::Carregar() { Recarregar(); }

void TFrmLucroPrejuizoView::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnLucroPrejuizo, windowTitle());
}
