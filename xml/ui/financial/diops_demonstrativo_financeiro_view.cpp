/*
 * A dialog whose tree lists report frames to tick and whose button joins the reports of the ticked
 * ones into a single PDF. The first display loads the tree and the operator's kind, which the
 * later choice of reports depends on. A tick spreads through the tree by the change handler. On
 * the button, ticked rows become frame ids, ids become steps (a module name and a test of its
 * data), and the steps are run in tree order, their pages gathered in one composition. Checks and
 * questions come before the first report is kept, so a run given up early writes nothing.
 */
#include "xml/ui/financial/diops_demonstrativo_financeiro_view.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/report/kv_report_composition.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/zq_tree_view.h"
#include "reports/base/rpt_module.h"
#include "reports/controller/foltra_report_controller.h"
#include "shell/core/shell_services.h"
#include "framework/ui/kv_primeira_exibicao.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using TPassoDemonstrativo = TDemonstrativoFinanceiroView::TPasso;

// The report goes in when one of the module's named data sets has rows. A module
// that keeps its lines in a table of its own (no data set of those names) always
// adds its report.
std::function<bool(const TRptModule &)> ComLinhasDemonstrativo(QStringList nomes)
{
    // The names are captured by value: the test is stored in a step and called long after this
    // function has returned.
    return [nomes](const TRptModule &m) {
        bool algum = false;
        for (const QString &n : nomes) {
            // A name the module lacks is passed over rather than taken as empty. With "qryAtivo"
            // and "qryPassivo" asked for, a module having just an empty "qryPassivo" gives false,
            // while a module having neither gives true.
            if (!m.TemDataSet(n))
                continue;
            algum = true;
            if (m.TemLinhas(n))
                return true;
        }
        return !algum;
    };
}

// Has the signature of the row test, so it can stand in a step whose report goes in whether or not
// there are rows.
bool SempreDemonstrativo(const TRptModule &) { return true; }

} // namespace

TDemonstrativoFinanceiroView::TDemonstrativoFinanceiroView(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TDemonstrativoFinanceiroView"_s);
    setWindowTitle(u"Relatório Demonstrativo Financeiro"_s);
    const TKVApplication *app = TKVApplication::GetInstance();
    // Both ids are read here, at construction; the tree, the proposed file name and the choice of
    // layouts work from these copies.
    m_id_Operadora = app->GetVar(KVAppVars::IdOperadora).toString();
    m_id_Trimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    SetTextHeader(u"Devido ao formato variável dos relatórios (Paisagem e Retrato), o Demonstrativo do Período só pode "
                  u"ser salvo para arquivo PDF."_s);
    SetImageHeader(u"KV_REPORT32"_s);
    resize(480, 560);
    m_imageList.SetSize(16, 16);

    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(8, 6, 8, 6);
    m_treeListFinanceiro = new QTreeWidget(ClientArea());
    m_treeListFinanceiro->setObjectName(u"TreeListFinanceiro"_s);
    m_treeListFinanceiro->setColumnCount(2);
    m_treeListFinanceiro->setHeaderHidden(true);
    // With no branch handles and no expanding, the user cannot fold a group and lose sight of
    // ticked rows.
    m_treeListFinanceiro->setRootIsDecorated(false);
    m_treeListFinanceiro->setItemsExpandable(false);
    m_treeListFinanceiro->setUniformRowHeights(true);
    m_treeListFinanceiro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_treeListFinanceiro->setStyleSheet(u"QTreeView::item { height: 22px; }"_s);
    m_treeListFinanceiro->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_treeListFinanceiro->header()->setStretchLastSection(true);
    area->addWidget(m_treeListFinanceiro, 1);
    m_lblAction = new QLabel(ClientArea());
    m_lblAction->setObjectName(u"lblAction"_s);
    m_lblAction->setVisible(false);
    area->addWidget(m_lblAction);

    m_btnOK->setText(u"Salvar em PDF"_s);
    // Qt emits itemChanged for changes made by code as well as by the user, and for texts and
    // icons as well as ticks; the handler has to filter them. Connected before the tree is loaded,
    // it also serves the first tick set in FormShow.
    connect(m_treeListFinanceiro, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        ColumnCheckFinaneiroPropertiesChange(item, column);
    });
}

// The tree is a child widget, which Qt deletes in the base destructor, after this class's own
// members, m_foltraMenu among them, have gone. Without the clear the rows would outlive what they
// point to.
TDemonstrativoFinanceiroView::~TDemonstrativoFinanceiroView()
{
    // The rows point into the menu's records: the rows go first.
    m_treeListFinanceiro->clear();
}

// For the quarter "202401" the name is "DIOPS_Demonstrativo_Financeiro_202401.pdf".
QString TDemonstrativoFinanceiroView::NomeArquivoProposto() const
{
    return u"DIOPS_Demonstrativo_Financeiro_"_s + m_id_Trimestre + u".pdf"_s;
}

// Qt sends this event again whenever the window is hidden and shown, so the load goes through
// m_mostrado instead of being called directly.
void TDemonstrativoFinanceiroView::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    KVPrimeiraExibicao::Executar(*this, m_mostrado, [this] { FormShow(); });
}

void TDemonstrativoFinanceiroView::FormShow()
{
    m_eadmBeneficio = TOperadoraDAL().EAdministradoraBeneficio(m_id_Operadora, m_id_Trimestre);
    m_btnOK->setIcon(KVRes::LoadIcon(u"KV_EXPORTPDFFILE16"_s));
    // The result is kept in a member because the rows point into it for as long as they exist.
    m_foltraMenu = KVServiceRegistry::Get(ShellServices::FOLTRAMenuCarregarTreeList)(
        m_id_Trimestre, m_treeListFinanceiro, &m_imageList, u"XML Financeiro"_s);
    // Ticking the first group from code fires the change handler, which ticks the rows below it.
    // An empty tree has no such item and is left alone.
    if (QTreeWidgetItem *grupo = m_treeListFinanceiro->topLevelItem(0))
        grupo->setCheckState(0, Qt::Checked);
}

// A row with children passes its state down to all its descendants. A leaf that is unticked clears
// its ancestors, but ticking a leaf leaves them as they are. With a group and its three rows
// ticked, unticking one row clears the group and keeps the other two; ticking it again does not
// bring the group's tick back.
void TDemonstrativoFinanceiroView::ColumnCheckFinaneiroPropertiesChange(QTreeWidgetItem *item, int column)
{
    // setCheckState below calls this handler again before it returns. Without the flag, unticking
    // one leaf would untick its group, and the group's own call would then untick all the sibling
    // rows.
    if (column != 0 || m_propagando || !item)
        return;
    m_propagando = true;
    const Qt::CheckState estado = item->checkState(0);
    if (item->childCount() > 0) {
        // A stack of rows still to visit, so the depth of the tree does not matter; the order of
        // visits does not either, as all get the same state.
        std::vector<QTreeWidgetItem *> abaixo{item};
        while (!abaixo.empty()) {
            QTreeWidgetItem *n = abaixo.back();
            abaixo.pop_back();
            for (int i = 0; i < n->childCount(); ++i) {
                n->child(i)->setCheckState(0, estado);
                abaixo.push_back(n->child(i));
            }
        }
    } else if (estado == Qt::Unchecked) {
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setCheckState(0, Qt::Unchecked);
    }
    m_propagando = false;
}

bool TDemonstrativoFinanceiroView::AlgumMarcado() const
{
    for (QTreeWidgetItemIterator it(m_treeListFinanceiro); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

// The iterator walks the tree from top to bottom, a parent before its children, and this order
// becomes the order of the reports in the PDF. A ticked group gives its id too if it has a node;
// an id without a case in PassosDoQuadro adds no step.
std::vector<int> TDemonstrativoFinanceiroView::QuadrosMarcados() const
{
    std::vector<int> quadros;
    for (QTreeWidgetItemIterator it(m_treeListFinanceiro); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            if (const TZQTreeNode *node = NodeOfItem(*it))
                quadros.push_back(node->EnumID);
    return quadros;
}

// Turns a frame id into the reports to print, in order; an empty list means the frame prints
// nothing for this quarter or kind of operator. The result depends on the arguments alone.
std::vector<TDemonstrativoFinanceiroView::TPasso>
TDemonstrativoFinanceiroView::PassosDoQuadro(int quadro, const QString &trimestre, bool eAdmBeneficio)
{
    // Years and quarters are compared as text, which agrees with their order in time because the
    // digits are of fixed width: "201504" gives "2015" and the older coverage report, "201601"
    // gives "2016" and the newer one.
    const QString ano = trimestre.left(4);
    const auto linhas = [](std::initializer_list<QString> nomes) { return ComLinhasDemonstrativo(QStringList(nomes)); };
    const auto passo = [](const char *modulo, std::function<bool(const TRptModule &)> incluir) {
        return std::vector<TPasso>{{QString::fromLatin1(modulo), std::move(incluir)}};
    };
    switch (quadro) {
    case 7:
        if (ano <= u"2015"_s)
            return passo("TRptCoberturaAssistencial", linhas({u"qryCobertAssist"_s, u"qryCobertAssistOdontologica"_s}));
        return passo("TRptCoberturaAssistencial2016", linhas({u"qryCobertAssist"_s}));
    case 8:
        return eAdmBeneficio ? passo("TRptContratoEstipulado", linhas({u"qryMain"_s})) : std::vector<TPasso>{};
    case 9:
        return passo("TRptSegregacaoPESL", linhas({u"qryMain"_s}));
    case 10:
        return passo("TRptCorresponsabilidade", linhas({u"qryLancamento"_s}));
    case 11:
        return passo("TRptIntercambio", linhas({u"qryIntercambio"_s}));
    case 12:
        return passo("TRptSolvencia", linhas({u"qrySolvencia_patrimonio"_s, u"qryMain"_s}));
    case 13:
        return passo("TRptLucroPrejuizo", linhas({u"qryMain"_s}));
    case 14:
        // Before 2010 the ageing report needs rows; later layouts always print.
        if (trimestre < u"201001"_s)
            return passo("TRptIdadeSaldo", linhas({u"qryAtivo"_s, u"qryPassivo"_s}));
        // "200904" sorts before "201001" and takes the test above; "201001" itself comes here.
        return passo("TRptIdadeSaldo", SempreDemonstrativo);
    case 15:
        return passo("TRptFluxoCaixaTrimestral", linhas({u"qryMain"_s}));
    case 16:
        return passo("TRptAtivoVinculado2016", linhas({u"qryMain"_s, u"qryAtivo_Investimento"_s}));
    case 17:
        return passo("TRptAtivoVinculado", linhas({u"qryMain"_s, u"qryAtivo_Investimento"_s}));
    case 18:
        return passo("TRptBalancete", linhas({u"qryMain"_s}));
    case 20:
        return passo("TRptIntercambioEventual", linhas({u"qryIntercambioEventual"_s}));
    case 21:
        return passo("TRptIN20", linhas({u"qryTributoSaldo"_s, u"qryTributoConta"_s}));
    case 22:
        return passo("TRptMovPESL", linhas({u"tbTemp"_s}));
    case 23:
        return passo("TRptCPReceber", linhas({u"tbTemp"_s}));
    case 24:
        return eAdmBeneficio ? passo("TrptCPRepassar", linhas({u"tbTemp"_s})) : std::vector<TPasso>{};
    case 25:
        return passo("TRptCPPeriodoCobertura", linhas({u"qryMain"_s}));
    // The reverse of frames 8, 24 and 41: this one is left out when eAdmBeneficio is true.
    case 29:
        return eAdmBeneficio ? std::vector<TPasso>{} : passo("TrptQuadroAnalitico", linhas({u"qryMain"_s}));
    case 30:
        return passo("TRptComposicaoPFCDA", linhas({u"qryMain"_s, u"qryAdministradora"_s}));
    case 32:
        return passo("TRptSegregacaoCorresp", linhas({u"qryMain"_s}));
    case 33:
        return passo("TRptTAP", linhas({u"qryMain"_s}));
    case 34:
        return passo("TRptModeloPadraoCapital", linhas({u"tbTemp"_s}));
    // The one frame with two steps, each with its own test: the second report goes in even when
    // the first has no rows.
    case 36:
        return {{u"TRptCreditosDebitosCRC"_s, linhas({u"qryMain"_s})},
                {u"TRptFundosInvestimentosCRC"_s, SempreDemonstrativo}};
    case 37:
        return passo("TRptCorresponsabilidadeCedida", linhas({u"tbTemp"_s}));
    case 38:
        return passo("TRptContrapEvento2018", linhas({u"qryContrapCorresp2018"_s, u"qryContrapEvento2018"_s}));
    case 40:
        return passo("TRptInadimplenciaAdmbn", SempreDemonstrativo);
    case 41:
        return eAdmBeneficio ? passo("TRptContrato", SempreDemonstrativo) : std::vector<TPasso>{};
    case 42:
        return passo("TRptSaldoPESL", SempreDemonstrativo);
    default:
        return {};
    }
}

// The button is disabled because GerarPDF processes pending events, and a second click would
// otherwise start a run inside the first. Errors are caught here so that the lines after the catch
// restore the window after a failure too.
void TDemonstrativoFinanceiroView::btnOKClick()
{
    m_btnOK->setEnabled(false);
    try {
        GerarPDF();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
    m_lblAction->setVisible(false);
    m_btnOK->setEnabled(true);
}

void TDemonstrativoFinanceiroView::GerarPDF()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    if (!AlgumMarcado()) {
        ui.MessageBox(u"Você não selecionou nenhum quadro para impressão."_s, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    // The steps of all ticked frames are gathered first, so that the availability check covers the
    // whole run before it starts.
    std::vector<TPasso> passos;
    for (int quadro : QuadrosMarcados())
        for (TPasso &p : PassosDoQuadro(quadro, m_id_Trimestre, m_eadmBeneficio))
            passos.push_back(std::move(p));
    // A report this version does not build stops the run before any question or file.
    for (const TPasso &p : passos)
        if (!TReport::ModuloDisponivel(p.Modulo)) {
            // Called for the error it raises, whose message tells the user the cause. The run ends
            // at the first such step, even if others follow.
            try {
                TReport::CriarModulo(p.Modulo);
            } catch (const EKVError &e) {
                ui.MessageBox(e.message() + u"\r\n\r\nDesmarque o quadro para gerar o demonstrativo."_s,
                              u"Atenção"_s,
                              KVMsg::IconWarning);
            }
            return;
        }

    // The replace question below is the only one.
    const QString arquivo = ui.SaveDialogWithoutOverwritePrompt(u"PDF|*.pdf"_s,
                                                                u"*.pdf"_s,
                                                                QString(),
                                                                u"Salvar PDF - Relatório Demonstrativo do Período"_s,
                                                                NomeArquivoProposto());
    if (arquivo.isEmpty())
        return;
    // Any answer but Yes ends the run with the existing file untouched.
    if (QFileInfo::exists(arquivo) &&
        ui.MessageBox(u"O Arquivo \"%1\" já existe. \r\n\r\nDeseja sustituir ?"_s.arg(arquivo),
                      u"Atenção"_s,
                      KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;

    m_lblAction->setText(u"Gerando Relatório..."_s);
    m_lblAction->setVisible(true);
    // Lets the label be painted before the loop below occupies this thread.
    QCoreApplication::processEvents();
    TKVReportComposition documento;
    for (const TPasso &p : passos) {
        // The module lives for one pass of the loop, so the data of one report is released before
        // the next is built.
        const std::unique_ptr<TRptModule> modulo = TReport::CriarModulo(p.Modulo);
        // The test needs the created module because it looks at its data sets; this is why a step
        // without rows is found out only here.
        if (!p.Incluir(*modulo))
            continue;
        // A module may give no printed report; its step then adds no pages.
        if (const TRptReport *report = modulo->RelatorioImpresso())
            documento.Append(report->Document());
        QCoreApplication::processEvents();
    }
    // Reached when the tests turned down all steps, or when the ticked rows gave none. Returning
    // before SavePdf leaves a file the user agreed to replace as it was.
    if (documento.PageCount() == 0) {
        ui.MessageBox(u"Os quadros selecionados não têm dados para impressão; nenhum arquivo foi gerado."_s,
                      u"Atenção"_s,
                      KVMsg::IconWarning);
        return;
    }
    // Written beside the chosen file and moved over it only when complete.
    documento.SavePdf(arquivo, windowTitle());
    // Hidden before the question, which would otherwise wait for its answer with the progress text
    // still showing.
    m_lblAction->setVisible(false);
    if (ui.MessageBox(KVWindows::PerguntaAbrirPdfGerado(arquivo),
                      u"Arquivo gerado com sucesso"_s,
                      KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes)
        KVWindows::OpenSavedFile(arquivo);
}
