#include "financial/ui/coresponsibility/frm_segregacao_corresp_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/coresponsibility/segregacao_corresp_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmSegregacaoCorrespView::TfrmSegregacaoCorrespView(QWidget *parent) : TFrmQuadroView(parent)
{
    setObjectName(DiopsViews::TfrmSegregacaoCorrespView);
    setWindowTitle(u"Segregação de Eventos em Corresponsabilidade para o atendimento de beneficiários de outras operadoras"_s);
    resize(1000, 300);
    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    alImprimir = QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); });
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alImprimir});
    root->addWidget(barTools);

    lblCabecalho = new QLabel(u"Segregação de eventos de atendimentos de beneficiários da operadora e/ou em corresponsabilidade"_s, this);
    lblCabecalho->setObjectName(u"lblCabecalho"_s);
    QFont negrito = lblCabecalho->font();
    negrito.setBold(true);
    lblCabecalho->setFont(negrito);
    lblCabecalho->setContentsMargins(6, 6, 6, 6);
    root->addWidget(lblCabecalho);

    cxGrid1 = QuadroGradeView::Grade(this, u"cxGrid1"_s, false, {alImprimir});
    m_modelo = new TSegregacaoCorrespGradeModel(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual(), this);
    AcompanharModelo(m_modelo);
    cxGrid1->SetDataModel(m_modelo);
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    for (const TQuadroGradeModel::TColuna &c : m_modelo->Colunas())
        colunas.push_back({c.campo, c.caption, c.monetaria, TKVUI::GetWidthString(c.monetaria ? 36 : 90)});
    QuadroGradeView::DefinirColunas(cxGrid1, colunas);
    cxGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cxGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    root->addWidget(cxGrid1, 1);
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &PRecebemEntradaDados, &lblLegenda));
}

void TfrmSegregacaoCorrespView::LerQuadro() { m_modelo->Carregar(); }

void TfrmSegregacaoCorrespView::showEvent(QShowEvent *event)
{
    TFrmQuadroView::showEvent(event);
    // The columns fit what the first reading brought.
    if (!m_ajustada) {
        m_ajustada = true;
        cxGrid1->BestFitColumns();
    }
}

void TfrmSegregacaoCorrespView::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnSegregacaoCorresp, windowTitle());
}
