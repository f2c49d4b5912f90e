#include "financial/ui/profit_loss/frm_lucro_prejuizo_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/profit_loss/lucro_prejuizo_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmLucroPrejuizoView::TFrmLucroPrejuizoView(QWidget *parent)
    : TFrmQuadroView(parent),
      m_quadro(std::make_unique<TLucroPrejuizoQuadro>(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()))
{
    setObjectName(DiopsViews::TFrmLucroPrejuizoView);
    setWindowTitle(u"Lucros ou Prejuízos"_s);
    resize(760, 420);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    alImprimir = new QAction(KVRes::LoadIcon(u"KV_PRINT16"_s), u"Imprimir"_s, this);
    alImprimir->setObjectName(u"alImprimir"_s);
    connect(alImprimir, &QAction::triggered, this, &TFrmLucroPrejuizoView::alImprimirExecute);
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alImprimir});
    root->addWidget(barTools);

    cxGridLucroPrej = QuadroGradeView::Grade(this, u"cxGridLucroPrej"_s, false, {alImprimir});
    auto *modelo = new TLucroPrejuizoGradeModel(*m_quadro, this);
    AcompanharModelo(modelo);
    cxGridLucroPrej->SetDataModel(modelo);
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    for (const TQuadroGradeModel::TColuna &c : modelo->Colunas())
        colunas.push_back({c.campo, c.caption, c.monetaria, TKVUI::GetWidthString(c.monetaria ? 17 : 50)});
    QuadroGradeView::DefinirColunas(cxGridLucroPrej, colunas);
    for (int c = 0; c < cxGridLucroPrej->ColumnsModel()->columnCount(); ++c)
        if (cxGridLucroPrej->ColumnsModel()->Columns()[static_cast<size_t>(c)].fieldName == QLatin1String("descricao"))
            FindexColumnDescricao = c;
    QuadroGradeView::ProximaLinhaNoEnter(cxGridLucroPrej);
    root->addWidget(cxGridLucroPrej, 1);
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &PRecebemEntradaDados, &lblLegenda));
}

TFrmLucroPrejuizoView::~TFrmLucroPrejuizoView() = default;

void TFrmLucroPrejuizoView::LerQuadro() { m_quadro->Carregar(); }

void TFrmLucroPrejuizoView::Carregar() { Recarregar(); }

void TFrmLucroPrejuizoView::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnLucroPrejuizo, windowTitle());
}
