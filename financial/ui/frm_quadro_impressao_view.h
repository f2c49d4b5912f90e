#pragma once
// The editable section windows whose only action is "Imprimir": the tool bar with it,
// the grid on the quadro's model with the action in its pop-up menu, and the quadro
// read when the window is first shown. Each window keeps its columns and what it adds
// around the grid.
#include "financial/ui/frm_quadro_view.h"
#include "financial/ui/quadro_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"

#include <QVBoxLayout>

template <class TQuadro>
class TFrmQuadroImpressaoView : public TFrmQuadroView {
public:
    TQuadro &Quadro() { return m_quadro; }
    void alImprimirExecute() { QuadroGradeView::Imprimir(m_relatorio, windowTitle()); }

protected:
    TFrmQuadroImpressaoView(QWidget *parent, TReportName relatorio) : TFrmQuadroView(parent), m_relatorio(relatorio) {}

    // The window's layout with the tool bar on top.
    QVBoxLayout *MontarBarra()
    {
        QVBoxLayout *root = QuadroGradeView::Raiz(this);
        m_alImprimir = QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); });
        root->addWidget(QuadroGradeView::BarraDeFerramentas(this, {m_alImprimir}));
        return root;
    }
    // The grid (cxGrid) on the model, next in the layout; Enter moves to the next line.
    TKVGridView *MontarGrade(QVBoxLayout *root, bool comBandas, TQuadroGradeModel *modelo)
    {
        m_cxGrid = QuadroGradeView::Grade(this, QStringLiteral("cxGrid"), comBandas, {m_alImprimir});
        AcompanharModelo(modelo);
        m_cxGrid->SetDataModel(modelo);
        QuadroGradeView::ProximaLinhaNoEnter(m_cxGrid);
        root->addWidget(m_cxGrid, 1);
        return m_cxGrid;
    }
    void LerQuadro() override { m_quadro.Carregar(); }

    TQuadro m_quadro;

private:
    TReportName m_relatorio;
    QAction *m_alImprimir = nullptr;
    TKVGridView *m_cxGrid = nullptr;
};
