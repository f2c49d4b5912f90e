/*
 * Lays out a window with a row of captions, a line of column titles and a grid that takes the
 * remaining height.
 */
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_analise_view.h"

#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFluxoCaixaMensalAnaliseView::TFluxoCaixaMensalAnaliseView(QWidget *parent) : TKVfrmForm(parent)
{
    KVWidgets::Identify(this, u"TFluxoCaixaMensalAnaliseView"_s, u"Análise Fluxo de Caixa"_s, {900, 500});
    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    auto *rotulos = new QHBoxLayout;
    rotulos->setContentsMargins(6, 4, 6, 4);
    rotulos->addWidget(new QLabel(u"FLC Mensais"_s, this));
    rotulos->addStretch(1);
    rotulos->addWidget(new QLabel(u"FLC Trimestral"_s, this));
    root->addLayout(rotulos);
    // The titles and their periods are one fixed text in a label, not columns of the grid, so they
    // do not follow the current period.
    root->addWidget(
        new QLabel(u" Conta | Descrição | 2024/01 | 2024/02 | 2024/03 | Total Mensais | 2024T1 | Diferença"_s, this));
    m_cxGridAnalise = KVWidgets::Named(new TKVGridView(this), u"cxGridAnalise"_s);
    // The stretch of 1 gives the grid all the spare height; the labels above keep their own.
    root->addWidget(m_cxGridAnalise, 1);
}
