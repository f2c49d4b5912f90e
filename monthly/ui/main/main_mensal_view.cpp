/*
 * Builds the monthly main window and moves it between two states, no period open and one period
 * open. The constructor creates the ribbon, then the body, and ends in the closed state; the first
 * show or activation then queues FormActivate, which opens the last period or the selection
 * dialog. AbrirCompetencia is the way into the open state: it publishes the id, enables the period
 * actions, fills the header and docks a view through MostrarView. The map m_acoes links the two
 * halves, since opening and closing find by name the actions that criarRibbon registered.
 */
#include "monthly/ui/main/main_mensal_view.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_file_version_info.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "monthly/period/competencia_mensal_controller.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_vo.h"
#include "monthly/period/registro_ans_vo.h"
#include "monthly/ui/balance/balancete_mensal_view.h"
#include "monthly/ui/period/competencia_mensal_seleciona_view.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Publishes the id of the open period in the application-wide variables. AbrirCompetencia passes
// an id it has checked; the constructor passes an empty QString, which stands for no period.
void abrirCompetenciaNaAplicacao(const QString &id)
{
    TKVApplication::GetInstance()->SetVar(KVAppVars::CompetenciaMensalId, id);
}

// A width of 0 sets no fixed width, so the layout decides; the name field uses this together with
// a stretch of 1 to take the space the fixed fields leave.
QLineEdit *campoCabecalhoMensal(QWidget *parent, int largura, bool centrado = true)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    if (centrado)
        e->setAlignment(Qt::AlignCenter);
    if (largura > 0)
        e->setFixedWidth(largura);
    return e;
}

} // namespace

TMainMensalView::TMainMensalView(QWidget *parent) : TKVFrmMain(parent)
{
    setObjectName(u"TMainMensalView"_s);
    // The variable belongs to the application singleton and can outlive a window, so it is cleared
    // before this window builds anything.
    abrirCompetenciaNaAplicacao(QString());
    criarRibbon();
    criarCorpo();
    statusBar()->addWidget(new QLabel(u" Pronto"_s, this), 1);
    // Must come last: it hides the header and body, empties the panel and disables actions, all of
    // which are null or absent until criarRibbon and criarCorpo have run.
    fecharCompetencia();
}

// Creates an action owned by the window and stores it in m_acoes under its name. The name has to
// be unique, because a second insert with the same key replaces the first entry and later lookups
// would reach only the newer action.
QAction *TMainMensalView::acao(const QString &name, const QString &caption, const QString &hint, const QString &icone)
{
    auto *a = KVWidgets::Named(new QAction(KVRes::LoadIcon(icone), caption, this), name);
    // The short hint before the bar is the tool tip, the long one the status text.
    const QString curto = hint.section(u'|', 0, 0);
    // The text from the first bar onwards becomes the status text, with "<br>" turned into a line
    // break. "Nova Competência" has no bar, so this part is empty and the short hint serves as
    // both texts. With an empty hint, as for actDemonstrativo, the tool tip is the caption and the
    // status text stays empty.
    const QString longo = hint.section(u'|', 1).replace(u"<br>"_s, u"\n"_s);
    a->setToolTip(curto.isEmpty() ? caption : curto);
    a->setStatusTip(longo.isEmpty() ? curto : longo);
    m_acoes.insert(name, a);
    return a;
}

// Visibility is read once, while the box is being built, so an action shown later gets no button
// here. Callers must set it before calling.
QWidget *TMainMensalView::grupo(const QString &titulo, const QList<QAction *> &acoes)
{
    // Created without a parent; the layout that receives the returned box gives it one and with it
    // an owner.
    auto *box = new QGroupBox(titulo);
    box->setAlignment(Qt::AlignHCenter);
    auto *l = new QHBoxLayout(box);
    l->setContentsMargins(4, 2, 4, 2);
    for (QAction *a : acoes) {
        // A hidden action has no button.
        if (!a->isVisible())
            continue;
        auto *b = new QToolButton(box);
        // The button follows its default action, so enabling or disabling the action in
        // AbrirCompetencia and fecharCompetencia is enough to change the button too.
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setMinimumWidth(72);
        l->addWidget(b);
    }
    return box;
}

// Works in three steps that depend on each other: create and register the actions, connect them,
// then lay them out in groups on two tabs.
void TMainMensalView::criarRibbon()
{
    QAction *nova = acao(u"actNova"_s, u"Nova"_s, u"Nova Competência"_s, u"KV_FILENEW16"_s);
    QAction *seleciona = acao(u"actSeleciona"_s, u"Seleciona"_s, u"Selecionar Competência"_s, u"ZQ_OPSCOMPETENCIA16"_s);
    QAction *validar = acao(u"actValidar"_s, u"Validar os Dados"_s, u"Validar Dados"_s, u"ZQ_VALIDADADOS16"_s);
    QAction *enviar = acao(u"actEnviar"_s, u"Enviar para ANS"_s, u"Envia para ANS"_s, u"KV_CLOUD16"_s);
    QAction *importar = acao(
        u"actImportarXML"_s, u"Importar arquivo XML"_s, u"Importa arquivo XML"_s, u"KV_IMPORTXMLFILE16"_s);
    QAction *demonstrativo = acao(u"actDemonstrativo"_s, u"Demonstrativo Competência"_s, QString(), u"KV_REPORT16"_s);
    QAction *opcoes = acao(u"actOpcaoMensal"_s, u"Opções Mensal"_s, QString(), u"KV_OPTIONS16"_s);
    // Has to be hidden before grupo runs below; the group "Outros" therefore ends up with the exit
    // button alone.
    opcoes->setVisible(false);
    QAction *sair = acao(u"actSair"_s, u"Sair do DIOPS Mensal"_s, u"Sair do DIOPS Mensal"_s, u"KV_EXIT16"_s);
    QAction *ajuda = acao(u"actAjuda"_s,
                          u"Ajuda"_s,
                          u"Ajuda do KELVORA DIOPS Slate (F1)|Obter Ajuda para usar o <br>KELVORA DIOPS Slate."_s,
                          u"KV_HELP16"_s);
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    QAction *comentarios = acao(u"actComentarios"_s, u"Comentários"_s, u"Enviar Comentários"_s, u"KV_EMAIL16"_s);
    QAction *suporte = acao(u"actSuporteRemoto"_s, u"Suporte Remoto"_s, u"Suporte Remoto"_s, u"KV_SUPPORT16"_s);

    // This action and the next open the same dialog; only the flag differs, true going straight to
    // the creation of a new period.
    connect(nova, &QAction::triggered, this, [this] { SelecionarCompetencia(true); });
    connect(seleciona, &QAction::triggered, this, [this] { SelecionarCompetencia(false); });
    // The controller windows are passed as member pointers to abrirJanela, so their exceptions are
    // reported in one place.
    connect(validar, &QAction::triggered, this, [this] { abrirJanela(&TMainMensalController::ValidaCompetenciaView); });
    connect(enviar, &QAction::triggered, this, [this] { abrirJanela(&TMainMensalController::EnviaAnsView); });
    connect(importar, &QAction::triggered, this, [this] { abrirJanela(&TMainMensalController::ImportaXmlView); });
    connect(demonstrativo, &QAction::triggered, this, [this] {
        abrirJanela(&TMainMensalController::DemonstrativoPeriodoRelatorioView);
    });
    connect(opcoes, &QAction::triggered, this, [this] { abrirJanela(&TMainMensalController::OpcaoMensalView); });
    // Closes this window through the normal close event instead of ending the application
    // directly.
    connect(sair, &QAction::triggered, this, &QWidget::close);
    connect(ajuda, &QAction::triggered, this, [this] { m_controller.AjudaView(); });
    connect(comentarios, &QAction::triggered, this, [this] { m_controller.FeedBackView(this); });
    connect(suporte, &QAction::triggered, this, [this] { m_controller.SuporteRemotoView(this); });
    // Qt honours a window shortcut only through a visible widget that holds the action. The help
    // button sits on the second tab, so without this F1 would not work while the first tab is
    // shown.
    addAction(ajuda);

    m_ribbon = KVWidgets::Named(new QTabWidget(this), u"Ribbon"_s);
    auto *inicial = new QWidget(m_ribbon);
    auto *li = new QHBoxLayout(inicial);
    li->setContentsMargins(4, 2, 4, 2);
    li->addWidget(grupo(u"Competência"_s, {nova, seleciona}));
    li->addWidget(grupo(u"Validar"_s, {validar}));
    li->addWidget(grupo(u"Enviar"_s, {enviar}));
    li->addWidget(grupo(u"Dados"_s, {importar}));
    li->addWidget(grupo(u"Relatórios"_s, {demonstrativo}));
    li->addWidget(grupo(u"Outros"_s, {opcoes, sair}));
    li->addStretch(1);
    m_ribbon->addTab(inicial, u"Página Inicial"_s);
    auto *aj = new QWidget(m_ribbon);
    auto *la = new QHBoxLayout(aj);
    la->setContentsMargins(4, 2, 4, 2);
    la->addWidget(grupo(u"Ajuda"_s, {ajuda, comentarios}));
    la->addWidget(grupo(u"Ferramentas"_s, {suporte}));
    la->addStretch(1);
    m_ribbon->addTab(aj, u"Ajuda"_s);
    // Taken after both tabs are filled, because the size hint depends on their contents; it keeps
    // the ribbon from growing taller than its buttons need.
    m_ribbon->setMaximumHeight(m_ribbon->sizeHint().height());
    // Puts the ribbon in the place of the menu bar, above the central widget.
    setMenuWidget(m_ribbon);
}

// Stacks the header over a splitter that holds the tree on the left and the title with the view
// panel on the right. The header and the splitter are kept as members because opening and closing
// a period shows and hides them as wholes.
void TMainMensalView::criarCorpo()
{
    auto *central = new QWidget(this);
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(4, 4, 4, 4);

    m_cabecalho = KVWidgets::Named(new QWidget(central), u"pnlCabecalho"_s);
    auto *h = new QHBoxLayout(m_cabecalho);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(u"Registro ANS"_s, m_cabecalho));
    m_edtRegistroAns = campoCabecalhoMensal(m_cabecalho, 80);
    m_edtRegistroAns->setObjectName(u"edtRegistroAns"_s);
    h->addWidget(m_edtRegistroAns);
    m_edtNome = campoCabecalhoMensal(m_cabecalho, 0, false);
    m_edtNome->setObjectName(u"edtNome"_s);
    h->addWidget(m_edtNome, 1);
    h->addWidget(new QLabel(u"Competência"_s, m_cabecalho));
    m_edtCompetencia = campoCabecalhoMensal(m_cabecalho, 80);
    m_edtCompetencia->setObjectName(u"edtCompetencia"_s);
    h->addWidget(m_edtCompetencia);
    m_edtPlano = campoCabecalhoMensal(m_cabecalho, 70);
    m_edtPlano->setObjectName(u"edtPlano"_s);
    h->addWidget(m_edtPlano);
    auto *btn = new QToolButton(m_cabecalho);
    btn->setText(u"..."_s);
    btn->setToolTip(u"Selecionar Competência"_s);
    // Same path as actSeleciona. The button lives in the header, so it can be reached only while a
    // period is open.
    connect(btn, &QToolButton::clicked, this, [this] { SelecionarCompetencia(false); });
    h->addWidget(btn);
    v->addWidget(m_cabecalho);

    m_corpo = new QSplitter(central);
    auto *splitter = static_cast<QSplitter *>(m_corpo);
    m_arvore = KVWidgets::Named(new QTreeWidget(splitter), u"tvMenu"_s);
    m_arvore->setHeaderHidden(true);
    KVWindows::ConfigureMainTreeView(m_arvore);
    // The captions of these nodes are also the keys that criarView compares, so a changed caption
    // needs the same change there.
    auto *noBalancete = new QTreeWidgetItem(m_arvore, {u"Balancete Mensal"_s});
    noBalancete->setIcon(0, KVRes::LoadIcon(u"ZQ_BALANCETE16"_s));
    auto *noFluxo = new QTreeWidgetItem(m_arvore, {u"Fluxo de Caixa Mensal"_s});
    noFluxo->setIcon(0, KVRes::LoadIcon(u"FOLTRA_FINANCEIRO16"_s));
    // Reacts to clicks, not to changes of the current item: clicking the node already selected
    // builds its view afresh, while moving with the arrow keys docks nothing.
    connect(m_arvore, &QTreeWidget::itemClicked, this, [this] {
        try {
            MostrarView();
        } catch (const std::exception &) {
            // A view that cannot be docked leaves the panel empty; nothing is shown.
            KVWindows::FreeFormsPanel(m_painel);
        }
    });

    auto *direita = new QWidget(splitter);
    auto *vd = new QVBoxLayout(direita);
    vd->setContentsMargins(0, 0, 0, 0);
    auto *faixa = new QHBoxLayout;
    m_lblIconeView = KVWidgets::Named(new QLabel(direita), u"lblIconeView"_s);
    faixa->addWidget(m_lblIconeView);
    m_lblViewAtual = KVWidgets::Named(new QLabel(direita), u"lblViewAtual"_s);
    QFont f = m_lblViewAtual->font();
    f.setBold(true);
    // Scales the default font instead of fixing a size: 9 points become 11.7.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_lblViewAtual->setFont(f);
    faixa->addWidget(m_lblViewAtual, 1);
    vd->addLayout(faixa);
    m_painel = KVWidgets::Named(new QWidget(direita), u"pnlView"_s);
    auto *lp = new QVBoxLayout(m_painel);
    lp->setContentsMargins(0, 0, 0, 0);
    vd->addWidget(m_painel, 1);
    splitter->setStretchFactor(0, 0);
    // Extra width goes to the right side when the window grows, and the tree keeps its share of
    // the starting 200 to 1000 split.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 1000});
    v->addWidget(m_corpo, 1);
    setCentralWidget(central);
}

// Every show returns to the first tab and rebuilds the title; the start of the period is queued
// only until FormActivate has run.
void TMainMensalView::showEvent(QShowEvent *event)
{
    TKVFrmMain::showEvent(event);
    m_ribbon->setCurrentIndex(0);
    TKVApplication *app = TKVApplication::GetInstance();
    // Qt itself falls back from the display name to the application name, so ProductName is used
    // only when both are empty.
    const QString titulo = QApplication::applicationDisplayName().isEmpty() ? app->ProductName()
                                                                            : QApplication::applicationDisplayName();
    setWindowTitle(MainCaption(titulo + u" Mensal"_s, app->ProductVersion(), TKVFileVersionInfo().PreRelease));
    // A zero timer runs the call from the event loop, after this event has finished, so the window
    // is not still inside its show handling when a modal box opens.
    if (!m_started)
        QTimer::singleShot(0, this, &TMainMensalView::FormActivate);
}

void TMainMensalView::changeEvent(QEvent *event)
{
    TKVFrmMain::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation;
    // isActiveWindow keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_started)
        QTimer::singleShot(0, this, &TMainMensalView::FormActivate);
}

void TMainMensalView::FormActivate()
{
    // The show and the activation can both queue a call before the first one runs; the later one
    // stops here.
    if (m_started)
        return;
    // Set before anything else, because the message boxes and dialogs below run their own event
    // loop and change the activation, which would otherwise queue a second start. It also means
    // that a failure is not tried again.
    m_started = true;
    try {
        // The theme of the quarterly options is the program's look, which the main window
        // applied and keeps for every window: the monthly window is drawn in it and
        // changes nothing at application level (that would restyle the main window too).
        if (m_controller.GetQuantidadeCompetenciasCadastradas() > 0) {
            // With three periods stored but a last id that is empty or no longer exists,
            // AbrirCompetencia returns false and the user is warned and sent to the selection
            // dialog. With no periods the other branch opens the same dialog in its new-period
            // mode.
            const QString ultima = m_controller.GetUltimaCompetenciaID();
            if (!AbrirCompetencia(ultima)) {
                KVWindows::MessageBox(u"Não foi possível abrir a Ultima Competência \""_s + ultima + u"\"."_s +
                                          u"\r\n"_s +
                                          u"O formulário para selecionar a Competência será aberto automaticamente."_s,
                                      u"Erro ao abrir Competência"_s,
                                      KVMsg::IconWarning);
                SelecionarCompetencia(false);
            }
        } else {
            KVWindows::MessageBox(u"Não existem Competências cadastradas para o DIOPS Mensal."_s + u"\r\n\r\n"_s +
                                      u"O formulário para cadastrar Competência(s) será aberto automaticamente."_s,
                                  u"Nenhuma Competência Cadastrada"_s,
                                  KVMsg::IconWarning);
            SelecionarCompetencia(true);
        }
    } catch (const std::exception &e) {
        // The call comes from a timer, so an exception has to be handled here and not travel into
        // the Qt event loop.
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}

// Returns the window to the state without a period, both at construction and after the selection
// dialog reports that the open one is gone. The actions for creating and selecting stay enabled,
// as they are the way to open another.
void TMainMensalView::fecharCompetencia()
{
    m_aberta = false;
    KVWindows::FreeFormsPanel(m_painel);
    m_cabecalho->hide();
    m_corpo->hide();
    // This list must stay equal to the one in AbrirCompetencia, and its names must be those given
    // in criarRibbon: an unknown name yields nullptr, which is dereferenced here.
    for (const char *n : {"actValidar", "actEnviar", "actDemonstrativo", "actImportarXML"})
        m_acoes.value(QString::fromLatin1(n))->setEnabled(false);
}

// Checks the id before touching any state, so a refused id leaves the period already open as it
// was. Otherwise it also serves to switch directly from one open period to another.
bool TMainMensalView::AbrirCompetencia(const QString &CompetenciaMensalID)
{
    TCompetenciaMensalController competencias;
    if (CompetenciaMensalID.isEmpty() || !competencias.Exists(CompetenciaMensalID))
        return false;
    // Done before MostrarView, so that a view reading the variable while it is built gets the new
    // id.
    abrirCompetenciaNaAplicacao(CompetenciaMensalID);
    m_controller.SetUltimaCompetenciaID(CompetenciaMensalID);
    m_aberta = true;
    m_cabecalho->show();
    m_corpo->show();
    for (const char *n : {"actValidar", "actEnviar", "actDemonstrativo", "actImportarXML"})
        m_acoes.value(QString::fromLatin1(n))->setEnabled(true);
    const TCompetenciaMensalEntity e = competencias.GetById(CompetenciaMensalID);
    // Blanks around the stored value are removed first, so that padding does not enter the masked
    // text.
    m_edtRegistroAns->setText(TRegistroAnsVO(e.Fregistro_ans.trimmed()).GetMaskedValue());
    m_edtNome->setText(e.Fnome);
    m_edtCompetencia->setText(TCompetenciaMensalVO(e.Fcompetencia.trimmed()).GetMaskedValue());
    m_edtPlano->setText(u"RN-528"_s);
    // Also needed when switching periods: it frees the docked view and builds a new one for the
    // period just opened.
    MostrarView();
    return true;
}

// Runs the dialog modally. Accepting opens the chosen id; leaving it otherwise changes nothing,
// except when GetExcluiAtual answers true, in which case the window goes back to the closed state.
void TMainMensalView::SelecionarCompetencia(bool autoInsert)
{
    TCompetenciaMensalSelecionaView dialogo(this);
    dialogo.SetAutoInsert(autoInsert);
    if (dialogo.exec() == QDialog::Accepted) {
        AbrirCompetencia(dialogo.GetID());
        return;
    }
    if (dialogo.GetExcluiAtual())
        fecharCompetencia();
}

// Chooses the view by the node caption, ignoring case, and gives nullptr for an unknown one. The
// view is returned without a parent, and MostrarView hands it on to the panel.
QWidget *TMainMensalView::criarView(const QString &no)
{
    const QString nome = no.toLower();
    if (nome == u"balancete mensal"_s)
        return new TBalanceteMensalView();
    // Created by name through the router, so it depends on MonthlyViews::Register having run
    // before.
    if (nome == u"fluxo de caixa mensal"_s)
        return TKVViewRouter::CreateView(DiopsViews::TFluxoCaixaMensalView);
    return nullptr;
}

void TMainMensalView::MostrarView()
{
    // Right after a period is first opened no node may be selected yet; the first one, the
    // balance, is then taken.
    if (!m_arvore->currentItem())
        m_arvore->setCurrentItem(m_arvore->topLevelItem(0));
    QTreeWidgetItem *no = m_arvore->currentItem();
    m_lblViewAtual->setText(u" "_s + no->text(0));
    m_lblIconeView->setPixmap(no->icon(0).pixmap(16, 16));
    // Emptied before the new view is created, so a failing constructor cannot leave the old view
    // under the new title. A node without a view ends with just the title and an empty panel.
    KVWindows::FreeFormsPanel(m_painel);
    if (QWidget *view = criarView(no->text(0)))
        KVWindows::ShowFormInPanel(view, m_painel, false);
}

// Accepts any controller method that takes nothing and returns int, for example
// ValidaCompetenciaView for actValidar. The result is not used.
void TMainMensalView::abrirJanela(int (TMainMensalController::*janela)())
{
    try {
        (m_controller.*janela)();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
    }
}
