/*
 * Shows the segregation grid as a section view, with its header, grid and footer stacked in the
 * base class's layout. The model holds the rows and LerQuadro makes it read them, while this class
 * supplies the columns, their widths and the print action.
 */
#include "financial/ui/coresponsibility/frm_segregacao_corresp_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/coresponsibility/segregacao_corresp_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmSegregacaoCorrespView::TfrmSegregacaoCorrespView(QWidget *parent) : TFrmQuadroSecaoView(parent)
{
    KVWidgets::Identify(
        this,
        DiopsViews::TfrmSegregacaoCorrespView,
        u"Segregação de Eventos em Corresponsabilidade para o atendimento de beneficiários de outras operadoras"_s,
        {1000, 300});
    MontarBarra({AcaoImprimir()});

    m_lblCabecalho = new QLabel(
        u"Segregação de eventos de atendimentos de beneficiários da operadora e/ou em corresponsabilidade"_s, this);
    m_lblCabecalho->setObjectName(u"lblCabecalho"_s);
    QFont negrito = m_lblCabecalho->font();
    negrito.setBold(true);
    m_lblCabecalho->setFont(negrito);
    m_lblCabecalho->setContentsMargins(6, 6, 6, 6);
    Raiz()->addWidget(m_lblCabecalho);

    // Operator and quarter are taken once, here; the model keeps these values, so a later change
    // of either does not reach a view that is already built.
    m_modelo = new TSegregacaoCorrespGradeModel(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual(), this);
    m_cxGrid1 = CriarGrade(u"cxGrid1"_s, false, m_modelo, {AcaoImprimir()});
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    // The grid's columns come from the model's own list, so field names and captions are defined
    // in one place. Amount columns get a width of 36 and the description 90, until FirstShow fits
    // them.
    for (const TQuadroGradeModel::TColuna &c : m_modelo->Colunas())
        colunas.push_back({c.campo, c.caption, c.monetaria, TKVUI::GetWidthString(c.monetaria ? 36 : 90)});
    QuadroGradeView::DefinirColunas(m_cxGrid1, colunas);
    m_cxGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_cxGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Raiz()->addWidget(m_cxGrid1, 1);
    MontarRodape();
}

void TfrmSegregacaoCorrespView::LerQuadro() { m_modelo->Carregar(); }

void TfrmSegregacaoCorrespView::FirstShow()
{
    TFrmQuadroSecaoView::FirstShow();
    // The columns fit what the first reading brought.
    m_cxGrid1->BestFitColumns();
}

// The report is chosen by name and receives only the window title from here; the rows held by the
// model are not passed to it.
void TfrmSegregacaoCorrespView::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnSegregacaoCorresp, windowTitle());
}
