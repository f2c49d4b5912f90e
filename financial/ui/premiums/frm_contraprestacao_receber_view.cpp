/*
 * Puts the quadro in a banded grid, with the pro-rata choice on the toolbar. The constructor
 * builds the actions, the model and the bands; the content arrives later through LerQuadro, which
 * loads the quadro and then sets the combo box. The flag m_lendo separates that setting from a
 * choice by the user, which is saved at once. Zeroing asks first and then reloads.
 */
#include "financial/ui/premiums/frm_contraprestacao_receber_view.h"

#include "financial/ui/premiums/cp_receber_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/period/zq_competencia_mensal_base.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "reports/premiums/rpt_cp_receber.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContraprestacaoReceberView::TFrmContraprestacaoReceberView(QWidget *parent) : TFrmQuadroTrimestreView(parent)
{
    KVWidgets::Identify(
        this, DiopsViews::TFrmContraprestacaoReceberView, u"Movimentação de Contraprestações a Receber"_s, {1240, 700});

    m_alZerar = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_CLEARALL16"_s), u"Zerar Valores..."_s, this),
                                 u"alZerar"_s);
    connect(m_alZerar, &QAction::triggered, this, &TFrmContraprestacaoReceberView::alZerarExecute);
    // Every change is saved as it is made.
    m_alSalvar = KVWidgets::Named(new QAction(u"Salvar Dados..."_s, this), u"alSalvar"_s);
    m_alSalvar->setEnabled(false);
    QToolBar *barTools = MontarBarra({m_alZerar, m_alSalvar, nullptr, AcaoImprimir()});
    barTools->addSeparator();
    auto *rotulo = new QLabel(u" Receita pro rata "_s, barTools);
    barTools->addWidget(rotulo);
    m_cbReceitaProRata = KVWidgets::Named(new QComboBox(barTools), u"cbReceitaProRata"_s);
    // The label is for the user; the letter stored as item data is what the quadro reads and
    // writes.
    m_cbReceitaProRata->addItem(u"Sim"_s, u"S"_s);
    m_cbReceitaProRata->addItem(u"Não"_s, u"N"_s);
    // No answer is selected until the quadro has been read. Done before the connection below, so
    // nothing is saved by it.
    m_cbReceitaProRata->setCurrentIndex(-1);
    connect(m_cbReceitaProRata,
            &QComboBox::currentIndexChanged,
            this,
            &TFrmContraprestacaoReceberView::receitaProRataAlterada);
    barTools->addWidget(m_cbReceitaProRata);

    auto *modelo = new TCPReceberGradeModel(Quadro(), this);
    m_cxGrid = CriarGrade(u"cxGrid"_s, true, modelo, {m_alZerar, AcaoImprimir()});
    m_cxGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_cxGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The second member is the index of the parent band, -1 for a top one. Band 0 has no caption
    // and holds the description.
    std::vector<QuadroGradeView::TBanda> bandas{{QString(), -1}};
    std::vector<QuadroGradeView::TColunaComBanda> colunas{{u"Descricao"_s, u"Descrição"_s, 0, 550, false}};
    for (int mes = 1; mes <= 3; ++mes) {
        // Each month adds three bands: its own and two below it. Month 1 gets band 1 with 2 and 3
        // under it, month 2 gets 4 with 5 and 6, month 3 gets 7 with 8 and 9. The index must be
        // taken before the pushes, since banda + 1 and banda + 2 below count from it.
        const int banda = static_cast<int>(bandas.size());
        bandas.push_back({TZQVigenciaMensalBase::GetAnoENomeMes(Quadro().Meses()[mes - 1]), -1});
        bandas.push_back({u"Planos Individuais/Familiares"_s, banda});
        bandas.push_back({u"Planos Coletivos"_s, banda});
        // The field names come from the same Campo function the grid model uses, which ties each
        // banded column to its amounts.
        colunas.push_back(
            {TCPReceberQuadro::Campo(u"ContraprestacaoIndividual"_s, mes), u"Contraprestações"_s, banda + 1, 145});
        colunas.push_back(
            {TCPReceberQuadro::Campo(u"ProvisionadoIndividual"_s, mes), u"Prov. Contraprestações"_s, banda + 1, 145});
        colunas.push_back(
            {TCPReceberQuadro::Campo(u"ContraprestacaoColetivo"_s, mes), u"Contraprestações"_s, banda + 2, 145});
        colunas.push_back(
            {TCPReceberQuadro::Campo(u"ProvisionadoColetivo"_s, mes), u"Prov. Contraprestações"_s, banda + 2, 145});
    }
    QuadroGradeView::DefinirBandas(m_cxGrid, bandas, colunas, true);
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGrid);
    Raiz()->addWidget(m_cxGrid, 1);
    MontarRodape();
}

TFrmContraprestacaoReceberView::~TFrmContraprestacaoReceberView() = default;

// Setting the combo box emits currentIndexChanged just as a user's choice does. While m_lendo is
// set, receitaProRataAlterada ignores it, so loading does not write the answer back.
void TFrmContraprestacaoReceberView::LerQuadro()
{
    m_lendo = true;
    // Clears the flag on every way out, also when Carregar throws; otherwise later choices would
    // be ignored and never saved.
    struct TFim {
        bool &lendo;
        ~TFim() { lendo = false; }
    } fim{m_lendo};
    Quadro().Carregar();
    // A stored answer that is neither "S" nor "N" is not found, giving -1, and the combo box shows
    // no choice.
    m_cbReceitaProRata->setCurrentIndex(m_cbReceitaProRata->findData(Quadro().ReceitaProRata()));
}

void TFrmContraprestacaoReceberView::receitaProRataAlterada(int indice)
{
    // A negative index means that nothing is selected, so there is no answer to save.
    if (m_lendo || indice < 0)
        return;
    try {
        Quadro().SalvarReceitaProRata(m_cbReceitaProRata->itemData(indice).toString());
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
        Quadro().ZerarValores();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
    }
    // Runs after a failure too, so that the grid shows what is stored.
    Recarregar();
}

void TFrmContraprestacaoReceberView::alImprimirExecute()
{
    // An error in the report ends in a message and does not leave this method.
    try {
        TRptCPReceber().Imprimir();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
    }
}
