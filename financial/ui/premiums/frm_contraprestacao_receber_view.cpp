#include "financial/ui/premiums/frm_contraprestacao_receber_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/premiums/cp_receber_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/period/zq_competencia_mensal_base.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "reports/premiums/rpt_cp_receber.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContraprestacaoReceberView::TFrmContraprestacaoReceberView(QWidget *parent)
    : TFrmQuadroView(parent),
      m_quadro(std::make_unique<TCPReceberQuadro>(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()))
{
    setObjectName(DiopsViews::TFrmContraprestacaoReceberView);
    setWindowTitle(u"Movimentação de Contraprestações a Receber"_s);
    resize(1240, 700);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    alZerar = new QAction(KVRes::LoadIcon(u"KV_CLEARALL16"_s), u"Zerar Valores..."_s, this);
    alZerar->setObjectName(u"alZerar"_s);
    connect(alZerar, &QAction::triggered, this, &TFrmContraprestacaoReceberView::alZerarExecute);
    // Every change is saved as it is made.
    alSalvar = new QAction(u"Salvar Dados..."_s, this);
    alSalvar->setObjectName(u"alSalvar"_s);
    alSalvar->setEnabled(false);
    alImprimir = new QAction(KVRes::LoadIcon(u"KV_PRINT16"_s), u"Imprimir"_s, this);
    alImprimir->setObjectName(u"alImprimir"_s);
    connect(alImprimir, &QAction::triggered, this, &TFrmContraprestacaoReceberView::alImprimirExecute);
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alZerar, alSalvar, nullptr, alImprimir});
    barTools->addSeparator();
    auto *rotulo = new QLabel(u" Receita pro rata "_s, barTools);
    barTools->addWidget(rotulo);
    cbReceitaProRata = new QComboBox(barTools);
    cbReceitaProRata->setObjectName(u"cbReceitaProRata"_s);
    cbReceitaProRata->addItem(u"Sim"_s, u"S"_s);
    cbReceitaProRata->addItem(u"Não"_s, u"N"_s);
    cbReceitaProRata->setCurrentIndex(-1);
    connect(cbReceitaProRata, &QComboBox::currentIndexChanged, this, &TFrmContraprestacaoReceberView::receitaProRataAlterada);
    barTools->addWidget(cbReceitaProRata);
    root->addWidget(barTools);

    cxGrid = QuadroGradeView::Grade(this, u"cxGrid"_s, true, {alZerar, alImprimir});
    cxGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cxGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *modelo = new TCPReceberGradeModel(*m_quadro, this);
    AcompanharModelo(modelo);
    cxGrid->SetDataModel(modelo);
    std::vector<QuadroGradeView::TBanda> bandas{{QString(), -1}};
    std::vector<QuadroGradeView::TColunaComBanda> colunas{{u"Descricao"_s, u"Descrição"_s, 0, 550, false}};
    for (int mes = 1; mes <= 3; ++mes) {
        const int banda = static_cast<int>(bandas.size());
        bandas.push_back({TZQVigenciaMensalBase::GetAnoENomeMes(m_quadro->Meses()[mes - 1]), -1});
        bandas.push_back({u"Planos Individuais/Familiares"_s, banda});
        bandas.push_back({u"Planos Coletivos"_s, banda});
        colunas.push_back({TCPReceberQuadro::Campo(u"ContraprestacaoIndividual"_s, mes), u"Contraprestações"_s, banda + 1, 145});
        colunas.push_back({TCPReceberQuadro::Campo(u"ProvisionadoIndividual"_s, mes), u"Prov. Contraprestações"_s, banda + 1, 145});
        colunas.push_back({TCPReceberQuadro::Campo(u"ContraprestacaoColetivo"_s, mes), u"Contraprestações"_s, banda + 2, 145});
        colunas.push_back({TCPReceberQuadro::Campo(u"ProvisionadoColetivo"_s, mes), u"Prov. Contraprestações"_s, banda + 2, 145});
    }
    QuadroGradeView::DefinirBandas(cxGrid, bandas, colunas, true);
    QuadroGradeView::ProximaLinhaNoEnter(cxGrid);
    root->addWidget(cxGrid, 1);
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &PRecebemEntradaDados, &lblLegenda));
}

TFrmContraprestacaoReceberView::~TFrmContraprestacaoReceberView() = default;

void TFrmContraprestacaoReceberView::LerQuadro()
{
    m_lendo = true;
    struct TFim {
        bool &lendo;
        ~TFim() { lendo = false; }
    } fim{m_lendo};
    m_quadro->Carregar();
    cbReceitaProRata->setCurrentIndex(cbReceitaProRata->findData(m_quadro->ReceitaProRata()));
}

void TFrmContraprestacaoReceberView::receitaProRataAlterada(int indice)
{
    if (m_lendo || indice < 0)
        return;
    try {
        m_quadro->SalvarReceitaProRata(cbReceitaProRata->itemData(indice).toString());
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
    }
}

void TFrmContraprestacaoReceberView::alZerarExecute()
{
    if (KVWindows::MessageBox(u"Deseja zerar todo o movimento?"_s, u"Excluir"_s, KVMsg::IconQuestion | KVMsg::YesNo) !=
        KVMsg::IdYes)
        return;
    try {
        m_quadro->ZerarValores();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
    }
    Recarregar();
}

void TFrmContraprestacaoReceberView::alImprimirExecute()
{
    try {
        TRptCPReceber().Imprimir();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
    }
}
