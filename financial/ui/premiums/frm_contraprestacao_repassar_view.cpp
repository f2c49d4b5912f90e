#include "financial/ui/premiums/frm_contraprestacao_repassar_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/premiums/cp_repassar_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContraprestacaoRepassarView::TFrmContraprestacaoRepassarView(QWidget *parent)
    : TFrmQuadroView(parent),
      m_quadro(std::make_unique<TCPRepassarQuadro>(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()))
{
    setObjectName(DiopsViews::TFrmContraprestacaoRepassarView);
    setWindowTitle(u"Segregação do Montante de Contraprestações a Repassar"_s);
    resize(760, 320);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    alImprimir = new QAction(KVRes::LoadIcon(u"KV_PRINT16"_s), u"Imprimir"_s, this);
    alImprimir->setObjectName(u"alImprimir"_s);
    connect(alImprimir, &QAction::triggered, this, &TFrmContraprestacaoRepassarView::alImprimirExecute);
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alImprimir});
    root->addWidget(barTools);

    cxGrid = QuadroGradeView::Grade(this, u"cxGrid"_s, false, {alImprimir});
    auto *modelo = new TCPRepassarGradeModel(*m_quadro, this);
    AcompanharModelo(modelo);
    cxGrid->SetDataModel(modelo);
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    for (const TQuadroGradeModel::TColuna &c : modelo->Colunas())
        colunas.push_back({c.campo, c.caption, c.monetaria, c.monetaria ? 130 : 300});
    QuadroGradeView::DefinirColunas(cxGrid, colunas);
    // Month captions centred.
    std::vector<TKVGridColumn> definidas = cxGrid->ColumnsModel()->Columns();
    for (TKVGridColumn &c : definidas)
        if (c.valueType == QLatin1String("Float"))
            c.headerAlignment = Qt::AlignCenter;
    cxGrid->ColumnsModel()->SetColumns(std::move(definidas));
    QuadroGradeView::ProximaLinhaNoEnter(cxGrid);
    root->addWidget(cxGrid, 1);
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &PRecebemEntradaDados, &lblLegenda));
}

TFrmContraprestacaoRepassarView::~TFrmContraprestacaoRepassarView() = default;

void TFrmContraprestacaoRepassarView::LerQuadro() { m_quadro->Carregar(); }

void TFrmContraprestacaoRepassarView::alImprimirExecute()
{
    // Every value is saved as it is typed; the report reads what is stored.
    QuadroGradeView::Imprimir(TReportName::rptnCPRepassar, windowTitle());
}
