/*
 * Puts the quadro's fields in a grid with print as its one action, and leaves the reading to the
 * base window. The constructor connects m_quadro to a model and the model to the grid, without
 * loading anything. On the first show the base calls LerQuadro, which fills m_quadro, and then
 * refreshes the registered model.
 */
#include "financial/ui/crc/frm_fundos_investimentos_crc.h"

#include "financial/ui/crc/crc_grade_models.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmFundosInvestimentosCRC::TFrmFundosInvestimentosCRC(QWidget *parent) : TFrmQuadroView(parent)
{
    setObjectName(u"TFrmFundosInvestimentosCRC"_s);
    const QString titulo =
        u"Detalhamento de Fundos de Investimentos para Apuração do Capital Referente ao Risco de Crédito (Parcela 2)"_s;
    setWindowTitle(titulo);
    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    m_alImprimir = QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); });
    m_barTools = QuadroGradeView::BarraDeFerramentas(this, {m_alImprimir});
    root->addWidget(m_barTools);
    root->addWidget(QuadroGradeView::Titulo(this, titulo));
    m_cxGrid = QuadroGradeView::Grade(this, u"cxGrid"_s, false, {m_alImprimir});
    // The keys Campo, Titulo, Descricao and Valor come back in the same order in DefinirColunas
    // below; keep both lists in step when a column changes.
    auto *modelo = new TCamposCRCGradeModel(m_quadro,
                                            {{u"Campo"_s, u"Campo"_s, false},
                                             {u"Titulo"_s, u"Título"_s, false},
                                             {u"Descricao"_s, u"Descrição"_s, false},
                                             {u"Valor"_s, u"Valor"_s, true}},
                                            this);
    // Registers the model with the base, which then reports its refused saves and refreshes it on
    // each reload; without this the grid would not follow a new reading.
    AcompanharModelo(modelo);
    m_cxGrid->SetDataModel(modelo);
    QuadroGradeView::DefinirColunas(m_cxGrid,
                                    {{u"Campo"_s, u"Campo"_s, false, 70},
                                     {u"Titulo"_s, u"Título"_s, false, 270},
                                     {u"Descricao"_s, u"Descrição"_s, false, 390},
                                     {u"Valor"_s, u"Valor"_s, true, 150}});
    m_cxGrid->setWordWrap(true);
    // Word wrap needs height: rows of 125 pixels let a long text run over several lines.
    m_cxGrid->verticalHeader()->setDefaultSectionSize(125);
    m_cxGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGrid);
    root->addWidget(m_cxGrid, 1);
}

void TFrmFundosInvestimentosCRC::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnFundosInvestimentosCRC, windowTitle());
}
