#include "financial/ui/pesl/frm_pesl_view.h"

#include "financial/ui/pesl/frm_pesl.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_res.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmPESLView::TFrmPESLView(QWidget *parent) : TFrmQuadroView(parent)
{
    setObjectName(DiopsViews::TFrmPESLView);
    setWindowTitle(u"Segregação PESL"_s);
    resize(900, 320);
    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    alEditar = new QAction(u"Editar"_s, this);
    alEditar->setObjectName(u"alEditar"_s);
    connect(alEditar, &QAction::triggered, this, &TFrmPESLView::alEditarExecute);
    alImprimir = QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); });
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alEditar, alImprimir});
    root->addWidget(barTools);

    auto *painel = new QWidget(this);
    auto *grade = new QGridLayout(painel);
    lblColunaPropria = new QLabel(u"Valor R$"_s, painel);
    auto *lblCA = new QLabel(u"Carteira Assumida Corresp."_s, painel);
    auto *lblTotal = new QLabel(u"Total"_s, painel);
    grade->addWidget(lblColunaPropria, 0, 1, Qt::AlignCenter);
    grade->addWidget(lblCA, 0, 2, Qt::AlignCenter);
    grade->addWidget(lblTotal, 0, 3, Qt::AlignCenter);
    lblQtd = new QLabel(painel);
    lblAte = new QLabel(painel);
    lblMais = new QLabel(painel);
    edtQtd = CampoValorPESL(painel, u"edtQtd"_s, true);
    edtAte = CampoValorPESL(painel, u"edtAte"_s, true);
    edtMais = CampoValorPESL(painel, u"edtMais"_s, true);
    edtTotalPropria = CampoValorPESL(painel, u"edtTotalPropria"_s, true);
    edtAteCA = CampoValorPESL(painel, u"edtAteCA"_s, true);
    edtMaisCA = CampoValorPESL(painel, u"edtMaisCA"_s, true);
    edtTotalCA = CampoValorPESL(painel, u"edtTotalCA"_s, true);
    edtTotalAte = CampoValorPESL(painel, u"edtTotalAte"_s, true);
    edtTotalMais = CampoValorPESL(painel, u"edtTotalMais"_s, true);
    edtTotal = CampoValorPESL(painel, u"edtTotal"_s, true);
    grade->addWidget(lblQtd, 1, 0);
    grade->addWidget(edtQtd, 1, 1);
    const QWidget *linhas[][4] = {{lblAte, edtAte, edtAteCA, edtTotalAte},
                                  {lblMais, edtMais, edtMaisCA, edtTotalMais},
                                  {nullptr, edtTotalPropria, edtTotalCA, edtTotal}};
    grade->addWidget(new QLabel(u"Total:"_s, painel), 4, 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (linhas[r][c])
                grade->addWidget(const_cast<QWidget *>(linhas[r][c]), r + 2, c);
    grade->setColumnStretch(0, 1);
    m_corresp = {lblCA, lblTotal, edtAteCA, edtMaisCA, edtTotalCA, edtTotalAte, edtTotalMais, edtTotal};
    root->addWidget(painel);
    lblRodape = new QLabel(this);
    lblRodape->setWordWrap(true);
    lblRodape->setContentsMargins(8, 4, 8, 4);
    root->addWidget(lblRodape);
    root->addStretch(1);
}

void TFrmPESLView::LerQuadro()
{
    m_segregacao.Carregar();
    mostrar();
}

void TFrmPESLView::mostrar()
{
    const TSegregacaoPESL &s = m_segregacao;
    const int dias = s.Dias();
    edtQtd->setText(TKVCurrency::FromInteger(s.QtdBeneficiario()).ToString(0));
    lblQtd->setText(s.RotuloQuantidade() + u":"_s);
    lblAte->setText(TSegregacaoPESL::RotuloAte(dias));
    lblMais->setText(TSegregacaoPESL::RotuloMais(dias));
    lblRodape->setText(TSegregacaoPESL::Rodape(dias));
    const std::pair<QLineEdit *, TKVCurrency> valores[] = {
        {edtAte, s.Valores().ate},      {edtMais, s.Valores().mais},     {edtTotalPropria, s.TotalPropria()},
        {edtAteCA, s.Valores().ateCA},  {edtMaisCA, s.Valores().maisCA}, {edtTotalCA, s.TotalAssumida()},
        {edtTotalAte, s.TotalAte()},    {edtTotalMais, s.TotalMais()},   {edtTotal, s.Total()}};
    for (const auto &[edit, valor] : valores)
        edit->setText(valor.ToString(2));
    const bool comCA = s.ComCorresponsabilidade();
    lblColunaPropria->setText(comCA ? u"Carteira Própria"_s : u"Valor R$"_s);
    for (QWidget *w : m_corresp)
        w->setVisible(comCA);
}

void TFrmPESLView::alEditarExecute()
{
    TfrmPESL dialogo(this);
    // Freed here, not when it closes.
    dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
    if (dialogo.exec() == KVModalResult::mrOk)
        Recarregar();
}

void TFrmPESLView::alImprimirExecute() { QuadroGradeView::Imprimir(TReportName::rptnSegregacaoPESL, windowTitle()); }
