#include "financial/ui/cash_flow/frm_fluxo_caixa_trimestral_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/cash_flow/fluxo_caixa_trimestral_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmFluxoCaixaTrimestralView::TFrmFluxoCaixaTrimestralView(QWidget *parent)
    : TFrmQuadroView(parent),
      m_quadro(std::make_unique<TFluxoCaixaTrimestralQuadro>(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()))
{
    setObjectName(DiopsViews::TFrmFluxoCaixaTrimestralView);
    setWindowTitle(u"Fluxo Caixa Trimestral"_s);
    resize(900, 560);
    QVBoxLayout *root = QuadroGradeView::Raiz(this);

    alTotalizar = new QAction(KVRes::LoadIcon(u"KV_CALCULATOR16"_s), u"Totalizar pelo Detalhado"_s, this);
    alTotalizar->setObjectName(u"alTotalizar"_s);
    alTotalizar->setToolTip(u"Totalizar pelos mensais"_s);
    connect(alTotalizar, &QAction::triggered, this, &TFrmFluxoCaixaTrimestralView::alTotalizarExecute);
    alImprimir = QuadroGradeView::AcaoImprimir(this, [this] { alImprimirExecute(); });
    alImportar = new QAction(KVRes::LoadIcon(u"KV_FILEIMPORT16"_s), u"Importar"_s, this);
    alImportar->setObjectName(u"alImportar"_s);
    connect(alImportar, &QAction::triggered, this, &TFrmFluxoCaixaTrimestralView::alImportarExecute);
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alTotalizar, alImprimir, alImportar});
    root->addWidget(barTools);

    cxGridFluxoCaixa = QuadroGradeView::Grade(this, u"cxGridFluxoCaixa"_s, false, {alTotalizar, alImprimir, alImportar});
    auto *modelo = new TFluxoCaixaTrimestralGradeModel(*m_quadro, this);
    AcompanharModelo(modelo);
    cxGridFluxoCaixa->SetDataModel(modelo);
    // The sequence stays in the model only.
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    for (const TQuadroGradeModel::TColuna &c : modelo->Colunas())
        if (c.campo.compare(u"id_sequencia"_s, Qt::CaseInsensitive) != 0)
            colunas.push_back({c.campo, c.caption, c.monetaria,
                               TKVUI::GetWidthString(c.monetaria ? 17 : (c.campo == u"codigo"_s ? 7 : 70))});
    QuadroGradeView::DefinirColunas(cxGridFluxoCaixa, colunas);
    QuadroGradeView::ProximaLinhaNoEnter(cxGridFluxoCaixa);
    root->addWidget(cxGridFluxoCaixa, 1);
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &PRecebemEntradaDados, &lblLegenda));
}

TFrmFluxoCaixaTrimestralView::~TFrmFluxoCaixaTrimestralView() = default;

void TFrmFluxoCaixaTrimestralView::LerQuadro() { m_quadro->Carregar(); }

void TFrmFluxoCaixaTrimestralView::alTotalizarExecute()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    if (ui.MessageBox(u"Você deseja totalizar o Fluxo de Caixa Trimestral pelos valores lançados no Fluxo de Caixa "
                      u"Detalhado ?\r\n\r\nAtenção: Os Valores lançados atualmente serão substituídos."_s,
                      u"Totalizar pelos Mensais"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        if (!m_quadro->DetalhadoPreenchido() &&
            ui.MessageBox(u"O Fluxo de Caixa Detalhado não contém lançamentos (está zerado), o Fluxo de Caixa Trimestral "
                          u"também ficará zerado.\r\n\r\nConfirma a totalização?"_s,
                          u"Confirma a Totalização"_s, KVMsg::YesNo) != KVMsg::IdYes)
            return;
        m_quadro->TotalizarPeloDetalhado();
    } catch (const EKVError &e) {
        ui.MessageBox(e.message(), windowTitle(), KVMsg::OK | KVMsg::IconWarning);
    }
    Recarregar();
    cxGridFluxoCaixa->setFocus();
}

void TFrmFluxoCaixaTrimestralView::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnFluxoCaixaTrimestral, windowTitle());
}

void TFrmFluxoCaixaTrimestralView::alImportarExecute()
{
    KVUserInterface::Current().MessageBox(u"Aguarde nova versão !"_s, u"Em desenvolvimento"_s, KVMsg::OK);
}
