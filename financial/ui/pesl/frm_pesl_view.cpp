/*
 * Displays the stored segregation and its totals without taking input. Data goes one way:
 * LerQuadro loads m_segregacao, then mostrar copies it to the widgets, and the boxes are not read
 * back. Editing happens in the TfrmPESL dialog, which works on a segregation object of its own, so
 * after OK this window has to reload to see the change. The columns for the assumed portfolio and
 * the combined total are shown or hidden together through m_corresp.
 */
#include "financial/ui/pesl/frm_pesl_view.h"

#include "financial/ui/pesl/frm_pesl.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_res.h"
#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmPESLView::TFrmPESLView(QWidget *parent) : TFrmQuadroView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmPESLView, u"Segregação PESL"_s, {900, 320});
    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    m_alEditar = KVWidgets::Named(new QAction(u"Editar"_s, this), u"alEditar"_s);
    connect(m_alEditar, &QAction::triggered, this, &TFrmPESLView::alEditarExecute);
    m_alImprimir = QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); });
    m_barTools = QuadroGradeView::BarraDeFerramentas(this, {m_alEditar, m_alImprimir});
    root->addWidget(m_barTools);

    auto *painel = new QWidget(this);
    auto *grade = new QGridLayout(painel);
    m_lblColunaPropria = RotuloPESL(painel, u"lblColunaPropria"_s, u"Valor R$"_s);
    auto *lblCA = new QLabel(u"Carteira Assumida Corresp."_s, painel);
    auto *lblTotal = new QLabel(u"Total"_s, painel);
    grade->addWidget(m_lblColunaPropria, 0, 1, Qt::AlignCenter);
    grade->addWidget(lblCA, 0, 2, Qt::AlignCenter);
    grade->addWidget(lblTotal, 0, 3, Qt::AlignCenter);
    m_lblQtd = RotuloPESL(painel, u"lblQtd"_s);
    m_lblAte = RotuloPESL(painel, u"lblAte"_s);
    m_lblMais = RotuloPESL(painel, u"lblMais"_s);
    // The last argument makes the boxes read-only; the dialog leaves it out to get boxes that take
    // input.
    m_edtQtd = CampoValorPESL(painel, u"edtQtd"_s, true);
    m_edtAte = CampoValorPESL(painel, u"edtAte"_s, true);
    m_edtMais = CampoValorPESL(painel, u"edtMais"_s, true);
    m_edtTotalPropria = CampoValorPESL(painel, u"edtTotalPropria"_s, true);
    m_edtAteCA = CampoValorPESL(painel, u"edtAteCA"_s, true);
    m_edtMaisCA = CampoValorPESL(painel, u"edtMaisCA"_s, true);
    m_edtTotalCA = CampoValorPESL(painel, u"edtTotalCA"_s, true);
    m_edtTotalAte = CampoValorPESL(painel, u"edtTotalAte"_s, true);
    m_edtTotalMais = CampoValorPESL(painel, u"edtTotalMais"_s, true);
    m_edtTotal = CampoValorPESL(painel, u"edtTotal"_s, true);
    grade->addWidget(m_lblQtd, 1, 0);
    grade->addWidget(m_edtQtd, 1, 1);
    // Each row lists caption, own portfolio, assumed portfolio and total, in the order of the grid
    // columns. The last row has no caption here because the "Total:" label is placed separately.
    const QWidget *linhas[][4] = {{m_lblAte, m_edtAte, m_edtAteCA, m_edtTotalAte},
                                  {m_lblMais, m_edtMais, m_edtMaisCA, m_edtTotalMais},
                                  {nullptr, m_edtTotalPropria, m_edtTotalCA, m_edtTotal}};
    grade->addWidget(new QLabel(u"Total:"_s, painel), 4, 0);
    // The table starts at grid row 2, below the headings and the quantity. Entry [1][3],
    // m_edtTotalMais, therefore lands in row 3, column 3. The cast is needed because the table
    // holds const pointers and addWidget takes a non-const one.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (linhas[r][c])
                grade->addWidget(const_cast<QWidget *>(linhas[r][c]), r + 2, c);
    grade->setColumnStretch(0, 1);
    // Everything in grid columns 2 and 3 is listed here. A widget added to those columns but not
    // to this list would stay visible for an operator without co-responsibility.
    m_corresp = {lblCA, lblTotal, m_edtAteCA, m_edtMaisCA, m_edtTotalCA, m_edtTotalAte, m_edtTotalMais, m_edtTotal};
    root->addWidget(painel);
    m_lblRodape = RotuloPESL(this, u"lblRodape"_s);
    m_lblRodape->setWordWrap(true);
    m_lblRodape->setContentsMargins(8, 4, 8, 4);
    root->addWidget(m_lblRodape);
    // The stretch takes the spare height, so the panel and footer stay at the top when the window
    // grows.
    root->addStretch(1);
}

void TFrmPESLView::LerQuadro()
{
    // Loading comes first because mostrar works from m_segregacao. An error from Carregar goes on
    // to the caller, and the widgets keep what they showed before.
    m_segregacao.Carregar();
    mostrar();
}

void TFrmPESLView::mostrar()
{
    const TSegregacaoPESL &s = m_segregacao;
    // The captions and footer are built from the same number of days, so they cannot name
    // different windows.
    const int dias = s.Dias();
    m_edtQtd->setText(TKVCurrency::FromInteger(s.QtdBeneficiario()).ToString(0));
    m_lblQtd->setText(s.RotuloQuantidade() + u":"_s);
    m_lblAte->setText(TSegregacaoPESL::RotuloAte(dias));
    m_lblMais->setText(TSegregacaoPESL::RotuloMais(dias));
    m_lblRodape->setText(TSegregacaoPESL::Rodape(dias));
    // The totals come from the segregation object and are not added up from the displayed text.
    // The assumed and combined amounts are written even when their columns are about to be hidden.
    const std::pair<QLineEdit *, TKVCurrency> valores[] = {{m_edtAte, s.Valores().ate},
                                                           {m_edtMais, s.Valores().mais},
                                                           {m_edtTotalPropria, s.TotalPropria()},
                                                           {m_edtAteCA, s.Valores().ateCA},
                                                           {m_edtMaisCA, s.Valores().maisCA},
                                                           {m_edtTotalCA, s.TotalAssumida()},
                                                           {m_edtTotalAte, s.TotalAte()},
                                                           {m_edtTotalMais, s.TotalMais()},
                                                           {m_edtTotal, s.Total()}};
    for (const auto &[edit, valor] : valores)
        edit->setText(valor.ToString(2));
    const bool comCA = s.ComCorresponsabilidade();
    // The own portfolio needs naming only when there is a second one beside it; alone it is simply
    // the amount in R$.
    m_lblColunaPropria->setText(comCA ? u"Carteira Própria"_s : u"Valor R$"_s);
    for (QWidget *w : m_corresp)
        w->setVisible(comCA);
}

void TFrmPESLView::alEditarExecute()
{
    // The dialog runs modally and lives on the stack, so it is gone when this method returns. Any
    // result other than mrOk leaves the display as it is, without reading again.
    TfrmPESL dialogo(this);
    if (dialogo.exec() == KVModalResult::mrOk)
        Recarregar();
}

void TFrmPESLView::alImprimirExecute() { QuadroGradeView::Imprimir(TReportName::rptnSegregacaoPESL, windowTitle()); }
