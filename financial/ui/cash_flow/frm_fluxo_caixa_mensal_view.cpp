#include "financial/ui/cash_flow/frm_fluxo_caixa_mensal_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/cash_flow/fluxo_caixa_mensal_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmFluxoCaixaMensalView::TFrmFluxoCaixaMensalView(QWidget *parent)
    : TFrmQuadroView(parent),
      m_quadro(std::make_unique<TFluxoCaixaMensalQuadro>(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()))
{
    setObjectName(DiopsViews::TFrmFluxoCaixaMensalView);
    setWindowTitle(u"Fluxo Caixa Mensal"_s);
    resize(980, 560);
    QVBoxLayout *root = QuadroGradeView::Raiz(this);

    alImprimir = QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); });
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alImprimir});
    root->addWidget(barTools);

    cxGridFluxoCaixaMensal = QuadroGradeView::Grade(this, u"cxGridFluxoCaixaMensal"_s, false, {alImprimir});
    auto *modelo = new TFluxoCaixaMensalGradeModel(*m_quadro, QuadroValor::TrimestreAtual(), this);
    AcompanharModelo(modelo);
    cxGridFluxoCaixaMensal->SetDataModel(modelo);
    // The sequence stays in the model only: the grid shows the description and the months.
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    for (const TQuadroGradeModel::TColuna &c : modelo->Colunas())
        if (c.campo.compare(u"id_sequencia"_s, Qt::CaseInsensitive) != 0)
            colunas.push_back({c.campo, c.caption, c.monetaria, TKVUI::GetWidthString(c.monetaria ? 17 : 60)});
    QuadroGradeView::DefinirColunas(cxGridFluxoCaixaMensal, colunas);
    TKVGridColumnsModel *definidas = cxGridFluxoCaixaMensal->ColumnsModel();
    for (int c = 0; c < definidas->columnCount(); ++c)
        if (definidas->Column(c).valueType == u"Float"_s)
            definidas->Column(c).headerAlignment = Qt::AlignCenter;
    QuadroGradeView::ProximaLinhaNoEnter(cxGridFluxoCaixaMensal);
    root->addWidget(cxGridFluxoCaixaMensal, 1);
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &PRecebemEntradaDados, &lblLegenda));
}

TFrmFluxoCaixaMensalView::~TFrmFluxoCaixaMensalView() = default;

QString TFrmFluxoCaixaMensalView::Aviso()
{
    return u"Este quadro tem como objetivo apenas possibilitar a descrição detalhada dos valores que compõe o Fluxo de "
           u"Caixa Trimestral.<br /> Os valores aqui lançados <b>não</b> tem correlação com o Fluxo de Caixa Mensal do "
           u"<b>DIOPS Mensal (Slate)</b>."_s;
}

void TFrmFluxoCaixaMensalView::LerQuadro()
{
    m_quadro->Carregar();
}

void TFrmFluxoCaixaMensalView::AntesDeMostrar()
{
    if (pnlAviso)
        return;
    pnlAviso = TKVUI::ShowMessageAlert(Aviso(), this);
    pnlAviso->show();
}

void TFrmFluxoCaixaMensalView::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnFluxoCaixaMensal, windowTitle());
}
