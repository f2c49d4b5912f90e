/*
 * Supplies the building steps that section windows call from their constructors. Bar and footer go
 * into the shared layout m_raiz in the order of the calls, so MontarBarra comes first and
 * MontarRodape last. Grids are only created and connected here.
 */
#include "financial/ui/frm_quadro_secao_view.h"

#include "financial/ui/quadro_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

// alImprimirExecute is pure virtual, so the lambda must run only on a trigger, once the derived
// window is built.
TFrmQuadroSecaoView::TFrmQuadroSecaoView(QWidget *parent)
    : TFrmQuadroView(parent), m_raiz(QuadroGradeView::Raiz(this)),
      m_alImprimir(QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); }))
{
}

QToolBar *TFrmQuadroSecaoView::MontarBarra(std::initializer_list<QAction *> acoes)
{
    QToolBar *barra = QuadroGradeView::BarraDeFerramentas(this, acoes);
    m_raiz->addWidget(barra);
    return barra;
}

TKVGridView *TFrmQuadroSecaoView::CriarGrade(const QString &nome,
                                             bool comBandas,
                                             TQuadroGradeModel *modelo,
                                             std::initializer_list<QAction *> menu)
{
    TKVGridView *grade = QuadroGradeView::Grade(this, nome, comBandas, menu);
    // Lets the base show the model's refused saves and refresh it on reload.
    AcompanharModelo(modelo);
    grade->SetDataModel(modelo);
    return grade;
}

void TFrmQuadroSecaoView::MontarRodape()
{
    // BarraDeStatus hands back two labels; neither is kept.
    QLabel *painel = nullptr;
    QLabel *legenda = nullptr;
    m_raiz->addWidget(QuadroGradeView::BarraDeStatus(this, &painel, &legenda));
}
