/*
 * Shows the quadro in a plain grid whose columns come from the model, so fields and captions are
 * defined in one place. The constructor wires model, grid and columns together; printing is the
 * sole action on the toolbar.
 */
#include "financial/ui/premiums/frm_contraprestacao_repassar_view.h"

#include "financial/ui/premiums/cp_repassar_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContraprestacaoRepassarView::TFrmContraprestacaoRepassarView(QWidget *parent) : TFrmQuadroTrimestreView(parent)
{
    KVWidgets::Identify(this,
                        DiopsViews::TFrmContraprestacaoRepassarView,
                        u"Segregação do Montante de Contraprestações a Repassar"_s,
                        {760, 320});

    MontarBarra({AcaoImprimir()});

    auto *modelo = new TCPRepassarGradeModel(Quadro(), this);
    m_cxGrid = CriarGrade(u"cxGrid"_s, false, modelo, {AcaoImprimir()});
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    // Amount columns get a width of 130 and the description 300.
    for (const TQuadroGradeModel::TColuna &c : modelo->Colunas())
        colunas.push_back({c.campo, c.caption, c.monetaria, c.monetaria ? 130 : 300});
    QuadroGradeView::DefinirColunas(m_cxGrid, colunas);
    // Month captions centred.
    std::vector<TKVGridColumn> definidas = m_cxGrid->ColumnsModel()->Columns();
    for (TKVGridColumn &c : definidas)
        if (c.valueType == QLatin1String("Float"))
            c.headerAlignment = Qt::AlignCenter;
    m_cxGrid->ColumnsModel()->SetColumns(std::move(definidas));
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGrid);
    Raiz()->addWidget(m_cxGrid, 1);
    MontarRodape();
}

TFrmContraprestacaoRepassarView::~TFrmContraprestacaoRepassarView() = default;

void TFrmContraprestacaoRepassarView::alImprimirExecute()
{
    // Every value is saved as it is typed; the report reads what is stored.
    QuadroGradeView::Imprimir(TReportName::rptnCPRepassar, windowTitle());
}
