/*
 * Builds the program's main window and steers it from the first show to the exit. The constructor
 * makes the actions, menus, bars and central area; the first show reads the settings, and a
 * delayed activation opens the database once the window has been drawn. The session object does
 * the database work, and the handlers here follow one pattern: ask the session to connect, load
 * the operator and quarter, then open the section of the current tree row. The tree rows point at
 * node records owned by the window, which also tell how each section is created. Action names tie
 * the parts together, since menus, bars, pictures and enabled states are all looked up by them.
 */
#include "shell/ui/main/diops_main_view.h"

#include "entities/model/foltra_lib.h"
#include "entities/registration/opcao_entity.h"
#include "entities/registration/operadora_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/net/kv_net_settings.h"
#include "framework/net/kv_web.h"
#include "framework/period/zq_competencia_base.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/net/kv_frm_remote_support.h"
#include "framework/ui/zq_frm_pagina_aviso.h"
#include "framework/ui/zq_tree_view.h"
#include "shell/core/diops_main_dados.h"
#include "shell/core/diops_main_sessao.h"
#include "shell/core/diops_opcao.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/shell_services.h"
#include "shell/ui/navigation/foltra_menu.h"
#include "shell/ui/backup/zq_frm_backup_config.h"
#include "shell/ui/main/zq_main.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLayout>
#include <QStyle>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <QWindow>
#include <QToolBar>
#include <QToolButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

TKVApplication *app() { return TKVApplication::GetInstance(); }

// Gives an empty string for a variable that is not set, so callers can pass the result on without
// testing for it first.
QString var(const QString &name) { return app()->HasVar(name) ? app()->GetVar(name).toString() : QString(); }

int avisar(const QString &text, const QString &caption)
{
    return KVUserInterface::Current().MessageBox(text, caption, KVMsg::OK | KVMsg::IconWarning);
}

// A read-only field of the header bar, at least width wide and wide enough for the
// longest text its mask gives (widest, "" when the field has no mask).
QLineEdit *campoCabecalho(QWidget *parent, int width, const QString &widest = QString())
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    // The field takes neither clicks nor Tab as focus, so it behaves as a label although it is
    // drawn as an edit box.
    e->setFocusPolicy(Qt::NoFocus);
    // The text's frame and margins around it, as the line edit draws them.
    const int texto = widest.isEmpty() ? 0 : e->fontMetrics().horizontalAdvance(widest) + 16;
    // The larger of the two widths wins. With a width of 70 and a mask measuring 48 pixels, 48 +
    // 16 = 64 and the field stays at 70; without a mask the text counts as 0.
    e->setMinimumWidth(std::max(width, texto));
    return e;
}

// Paints the picture in code instead of loading it: a 60-pixel rounded square inside a transparent
// 64-pixel one, with the first letter of the company name in the middle. An empty company name
// leaves the square without a letter.
QPixmap logo()
{
    QPixmap pix(64, 64);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(31, 78, 140));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(30);
    p.setFont(f);
    p.drawText(QRectF(2, 2, 60, 60), Qt::AlignCenter, TKVApplication::GetInstance()->CompanyName().left(1));
    return pix;
}

} // namespace

// The order matters. The session is given the TZQMainUI object and this window, so it comes after
// the former. Menus and bars look actions up by name, so criarAcoes runs before them.
// HabilitarAcoes touches the backup menu, a status label and the splitter, so it can only run once
// all three builders are done.
TMainView::TMainView(QWidget *parent) : TZQFrmMain(parent)
{
    setObjectName(QStringLiteral("MainView"));
    m_viewRouter = std::make_unique<TKVViewRouter>();
    m_zqMain = std::make_unique<TZQMainUI>(this);
    m_sessao = std::make_unique<TDiopsMainSessao>(*m_zqMain, static_cast<IDiopsMainJanela &>(*this));
    criarAcoes();
    criarMenus();
    criarBarras();
    criarCentro();
    KVWindows::ConfigureMainTreeView(m_treeView);
    HabilitarAcoes(false, false);
    // The service keeps a bare pointer to this window, which is why the destructor takes the
    // service away again.
    KVServiceRegistry::Register(ShellServices::AbrirQuadro, [this](const QStringList &views, const QString &chave) {
        return AbrirQuadroDaView(views, chave);
    });
}

TMainView::~TMainView()
{
    // The service goes first, so that nobody can call into a window being taken apart. The data
    // access object is dropped before the session disconnects the database, and the session
    // disconnects while the TZQMainUI object it was given still exists.
    KVServiceRegistry::Unregister(ShellServices::AbrirQuadro);
    m_viewRouter.reset();
    m_operadoraDAL.reset();
    m_sessao->DesconectarBancoDados();
    LiberarNosMenu();
    m_zqMain.reset();
}

// ---------------------------------------------------------------- construction

QAction *TMainView::criarAcao(const QString &name,
                              const QString &caption,
                              const QString &category,
                              void (TMainView::*handler)(),
                              const QKeySequence &key)
{
    // The window owns the action as its Qt parent; m_acoes only keeps a pointer to it under its
    // name.
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    a->setProperty("Category", category);
    if (!key.isEmpty())
        a->setShortcut(key);
    // The handler runs inside executar, so an exception ends in a message box and does not travel
    // through Qt's signal code. Passing this as the context also makes sender() answer the action
    // while the handler runs, which abrirPorNome depends on. An action without a handler is not
    // connected at all.
    if (handler)
        connect(a, &QAction::triggered, this, [this, handler] { executar([this, handler] { (this->*handler)(); }); });
    // Keeps the view name of each action that opens a window by name, worked out with the same
    // rule abrirPorNome uses at click time.
    if (handler == &TMainView::abrirPorNome)
        m_viewsPorNome << NomeViewDaAcao(name);
    m_acoes.insert(name, a);
    return a;
}

void TMainView::criarAcoes()
{
    // The action names made below are keys used elsewhere: criarMenus, criarBarras,
    // carregarImagens and HabilitarAcoes find the actions by the same text, so a renamed action
    // has to be renamed there too. For actions given abrirPorNome the name also decides which
    // window opens. The {{Aplicativo}} marks in the captions stay until FormShow puts the
    // program's title in their place.
    const QString arq = QStringLiteral("Arquivo"), fer = QStringLiteral("Ferramenta"),
                  rel = QStringLiteral("Relatorio"), dad = QStringLiteral("Dados"), aju = QStringLiteral("Ajuda");
    // clang-format off
    criarAcao(QStringLiteral("alNovo"), QStringLiteral("&Novo..."), arq, &TMainView::alNovoExecute,
              QKeySequence(QStringLiteral("Ctrl+N")));
    criarAcao(QStringLiteral("alAbrir"), QStringLiteral("&Abrir..."), arq, &TMainView::alAbrirExecute,
              QKeySequence(QStringLiteral("Ctrl+A")));
    criarAcao(QStringLiteral("alFechar"), QStringLiteral("&Fechar"), arq, &TMainView::alFecharExecute);
    criarAcao(QStringLiteral("alSavarComo"), QStringLiteral("Salvar Como..."), arq, &TMainView::alSavarComoExecute);
    criarAcao(QStringLiteral("alTerminate"), QStringLiteral("Sai&r"), arq, &TMainView::alTerminateExecute,
              QKeySequence(QStringLiteral("Alt+F4")))
        ->setToolTip(QStringLiteral("Sair do {{Aplicativo}}"));
    criarAcao(QStringLiteral("alSelecionarPeriodo"), QStringLiteral("Selecionar Operadora e Trimestre..."), fer,
              &TMainView::alSelecionarPeriodoExecute);
    criarAcao(QStringLiteral("actGeraEnviaXMLFinanceiro"), QStringLiteral("Gerar e Enviar Arquivo XML Financeiro..."),
              fer, &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("actValidaFinanceiro"), QStringLiteral("Validar Financeiro..."), fer,
              &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("actCopiaCadastral"), QStringLiteral("Copiar Cadastral entre Trimestres..."), fer,
              &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("alCalculadora"), QStringLiteral("Calculadora..."), fer, &TMainView::alCalculadoraExecute);
    // No handler is given because this action only carries a submenu, which criarMenus attaches to
    // it.
    criarAcao(QStringLiteral("alBackup"), QStringLiteral("Backup"), fer);
    criarAcao(QStringLiteral("actOpcao"), QStringLiteral("Opções..."), fer, &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("alFazerBackup"), QStringLiteral("Fazer Backup..."), fer,
              &TMainView::alFazerBackupExecute);
    criarAcao(QStringLiteral("alRestaurarBackup"), QStringLiteral("Restaurar Backup..."), fer,
              &TMainView::alRestaurarBackupExecute);
    criarAcao(QStringLiteral("alConfigurarBackup"), QStringLiteral("Configurar Backup..."), fer,
              &TMainView::alConfigurarBackupExecute);
    criarAcao(QStringLiteral("alManutencao"), QStringLiteral("Manutenção de Banco de Dados..."), fer,
              &TMainView::alManutencaoExecute);
    criarAcao(QStringLiteral("actGeraEnviaXMLCadastral"), QStringLiteral("Gerar e Enviar Arquivo XML Cadastral..."),
              fer, &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("actValidaCadastral"), QStringLiteral("Validar o Cadastral..."), fer,
              &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("actDemonstrativoFinanceiro"), QStringLiteral("Relatório Demonstrativo Financeiro..."),
              rel, &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("actDemonstrativoCadastral"), QStringLiteral("Relatório Demonstrativo Cadastral..."), rel,
              &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("alImportarDeOutroBancoDados"), QStringLiteral("Importar de outro Banco de Dados..."), dad,
              &TMainView::alImportarDeOutroBancoDadosExecute);
    criarAcao(QStringLiteral("actImportaXMLFinanceiro"), QStringLiteral("Importar Arquivo XML Financeiro..."), dad,
              &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("actImportaXMLCadastral"), QStringLiteral("Importar Arquivo XML Cadastral..."), dad,
              &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("alImportarBalancete"), QStringLiteral("Importar Balancete..."), dad,
              &TMainView::alImportarBalanceteExecute);
    criarAcao(QStringLiteral("alAjuda"), QStringLiteral("Aj&uda do {{Aplicativo}}"), aju, &TMainView::alAjudaExecute,
              QKeySequence(Qt::Key_F1));
    criarAcao(QStringLiteral("alFaleConosco"), QStringLiteral("Fa&le conosco"), aju, &TMainView::alFaleConoscoExecute);
    criarAcao(QStringLiteral("alSuporteRemoto"), QStringLiteral("Suporte &Remoto..."), aju,
              &TMainView::alSuporteRemotoExecute);
    criarAcao(QStringLiteral("alSobre"), QStringLiteral("&Sobre o {{Aplicativo}}"), aju, &TMainView::alSobreExecute);
    criarAcao(QStringLiteral("actDbVersion"), QStringLiteral("Versão Banco de Dados..."), aju,
              &TMainView::abrirPorNome);
    criarAcao(QStringLiteral("alVerificarAtualizacao"), QStringLiteral("&Verificar se há atualizações"), aju)
        ->setVisible(false);
    criarAcao(QStringLiteral("alDiopsSlate"), QStringLiteral("DIOPS Mensal"), QString(),
              &TMainView::alDiopsSlateExecute);
    // clang-format on
}

void TMainView::criarMenus()
{
    // The name must be one that criarAcao stored, since Acao answers a null pointer for others.
    auto add = [this](QMenu *menu, const char *name) { menu->addAction(Acao(QString::fromLatin1(name))); };
    QMenuBar *bar = menuBar();
    QMenu *arquivo = bar->addMenu(QStringLiteral("&Arquivo"));
    add(arquivo, "alNovo");
    add(arquivo, "alAbrir");
    add(arquivo, "alFechar");
    arquivo->addSeparator();
    add(arquivo, "alSavarComo");
    arquivo->addSeparator();
    add(arquivo, "alTerminate");

    QMenu *movimento = bar->addMenu(QStringLiteral("Mo&vimento"));
    add(movimento, "alSelecionarPeriodo");

    QMenu *financeiro = bar->addMenu(QStringLiteral("&Financeiro"));
    // The menu's caption differs from the tool button's; both show the one action's state.
    QAction *valida = KVWindows::MirrorAction(
        Acao(QStringLiteral("actValidaFinanceiro")), QStringLiteral("Validar o Financeiro..."), this);
    // The mirrored action gets an object name of its own, apart from the action it follows, and is
    // not entered in m_acoes. HabilitarAcoes therefore reaches it only through the original.
    valida->setObjectName(QStringLiteral("miValidaFinanceiro"));
    financeiro->addAction(valida);
    financeiro->addSeparator();
    add(financeiro, "actGeraEnviaXMLFinanceiro");
    add(financeiro, "actImportaXMLFinanceiro");
    add(financeiro, "alImportarBalancete");
    financeiro->addSeparator();
    add(financeiro, "actDemonstrativoFinanceiro");

    QMenu *cadastral = bar->addMenu(QStringLiteral("&Cadastral"));
    add(cadastral, "actValidaCadastral");
    cadastral->addSeparator();
    add(cadastral, "actGeraEnviaXMLCadastral");
    add(cadastral, "actImportaXMLCadastral");
    cadastral->addSeparator();
    add(cadastral, "actCopiaCadastral");
    cadastral->addSeparator();
    add(cadastral, "actDemonstrativoCadastral");

    QMenu *ferramentas = bar->addMenu(QStringLiteral("Ferra&mentas"));
    // One menu object serves both the Ferramentas menu and the alBackup action. It is kept in a
    // member because HabilitarAcoes enables it and carregarImagens gives it a picture, both apart
    // from the action.
    m_menuBackup = ferramentas->addMenu(QStringLiteral("Backup"));
    Acao(QStringLiteral("alBackup"))->setMenu(m_menuBackup);
    add(m_menuBackup, "alFazerBackup");
    add(m_menuBackup, "alRestaurarBackup");
    m_menuBackup->addSeparator();
    add(m_menuBackup, "alConfigurarBackup");
    ferramentas->addSeparator();
    add(ferramentas, "alImportarDeOutroBancoDados");
    add(ferramentas, "alManutencao");
    ferramentas->addSeparator();
    add(ferramentas, "alCalculadora");
    ferramentas->addSeparator();
    add(ferramentas, "actOpcao");

    QMenu *ajuda = bar->addMenu(QStringLiteral("Aj&uda"));
    add(ajuda, "alAjuda");
    ajuda->addSeparator();
    add(ajuda, "alFaleConosco");
    ajuda->addSeparator();
    add(ajuda, "alSuporteRemoto");
    ajuda->addSeparator();
    add(ajuda, "alVerificarAtualizacao");
    add(ajuda, "actDbVersion");
    ajuda->addSeparator();
    add(ajuda, "alSobre");
}

void TMainView::criarBarras()
{
    auto *tb = addToolBar(QStringLiteral("Principal"));
    tb->setObjectName(QStringLiteral("tbPrincipal"));
    tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const char *name : {"alNovo", "alAbrir", "alFechar"})
        tb->addAction(Acao(QString::fromLatin1(name)));
    tb->addSeparator();
    tb->addAction(Acao(QStringLiteral("alSelecionarPeriodo")));
    tb->addAction(Acao(QStringLiteral("actValidaFinanceiro")));
    // A click on the button itself runs the financial export, its default action; the arrow beside
    // it opens a menu with the financial and the cadastral one.
    auto *gera = new QToolButton(tb);
    gera->setDefaultAction(Acao(QStringLiteral("actGeraEnviaXMLFinanceiro")));
    gera->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *geraMenu = new QMenu(gera);
    geraMenu->addAction(Acao(QStringLiteral("actGeraEnviaXMLFinanceiro")));
    geraMenu->addAction(Acao(QStringLiteral("actGeraEnviaXMLCadastral")));
    gera->setMenu(geraMenu);
    gera->setPopupMode(QToolButton::MenuButtonPopup);
    // The button enters the bar as a plain widget, so its style is tied to the bar's here. Without
    // this it would keep its caption when AjustarBarraDeFerramentas reduces the bar to pictures.
    connect(tb, &QToolBar::toolButtonStyleChanged, gera, &QToolButton::setToolButtonStyle);
    tb->addWidget(gera);
    tb->addSeparator();
    tb->addAction(Acao(QStringLiteral("alCalculadora")));
    tb->addSeparator();
    tb->addAction(Acao(QStringLiteral("alSuporteRemoto")));
    tb->addAction(Acao(QStringLiteral("alAjuda")));
    tb->addSeparator();
    tb->addAction(Acao(QStringLiteral("alTerminate")));
    KVWindows::SetDefaultBarManagerConfigure(tb);

    // Header of the operator and quarter, read-only.
    addToolBarBreak();
    auto *header = addToolBar(QStringLiteral("Operadora"));
    header->setObjectName(QStringLiteral("tbCabecalho"));
    auto *box = new QWidget(header);
    auto *hl = new QHBoxLayout(box);
    hl->setContentsMargins(6, 2, 6, 2);
    auto rotulo = [box](const QString &text) { return new QLabel(text, box); };
    // The masks passed here and below are only measured, never shown: zeros stand for the digits
    // of the longest value, so that a full number is not cut off.
    m_edtRegistroANS = campoCabecalho(box, 70, QStringLiteral("00000-0"));
    m_edtRegistroANS->setObjectName(u"edtRegistroANS"_s);
    m_edtNome = campoCabecalho(box, 200);
    m_edtNome->setObjectName(u"edtNome"_s);
    m_edtCNPJ = campoCabecalho(box, 130, QStringLiteral("00.000.000/0000-00"));
    m_edtCNPJ->setObjectName(u"edtCNPJ"_s);
    m_edtCompetencia = campoCabecalho(box, 60, QStringLiteral("0000/00"));
    m_edtCompetencia->setObjectName(u"edtCompetencia"_s);
    m_edtNormativa = campoCabecalho(box, 120);
    m_edtNormativa->setObjectName(u"edtNormativa"_s);
    auto *grid = new QVBoxLayout();
    auto *linha1 = new QHBoxLayout();
    linha1->addWidget(rotulo(QStringLiteral("Registro ANS")));
    linha1->addWidget(m_edtRegistroANS);
    // The stretch of 1 gives the name the spare width of the row, while the registry number keeps
    // to its own size. The second row does the same for the Normativa field.
    linha1->addWidget(m_edtNome, 1);
    auto *linha2 = new QHBoxLayout();
    linha2->addWidget(rotulo(QStringLiteral("CNPJ")));
    linha2->addWidget(m_edtCNPJ);
    linha2->addWidget(rotulo(QStringLiteral("Competência")));
    linha2->addWidget(m_edtCompetencia);
    linha2->addWidget(rotulo(QStringLiteral("Normativa")));
    linha2->addWidget(m_edtNormativa, 1);
    grid->addLayout(linha1);
    grid->addLayout(linha2);
    hl->addLayout(grid, 1);
    auto *btnSelecionar = new QToolButton(box);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionarPeriodo"));
    btnSelecionar->setDefaultAction(Acao(QStringLiteral("alSelecionarPeriodo")));
    btnSelecionar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    hl->addWidget(btnSelecionar);
    hl->addStretch();
    m_imgLogo = new QLabel(box);
    m_imgLogo->setObjectName(u"imgLogo"_s);
    m_imgLogo->setFixedSize(64, 64);
    m_imgLogo->setPixmap(logo());
    m_imgLogo->setToolTip(app()->CompanyName());
    m_imgLogo->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the mouse release on the picture is caught in eventFilter.
    m_imgLogo->installEventFilter(this);
    hl->addWidget(m_imgLogo);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    header->addWidget(box);
    KVWindows::SetDefaultBarManagerConfigure(header);

    addToolBarBreak();
    auto *mensal = addToolBar(QStringLiteral("Mensal"));
    mensal->setObjectName(QStringLiteral("tbMensal"));
    mensal->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mensal->addAction(Acao(QStringLiteral("alDiopsSlate")));
    KVWindows::SetDefaultBarManagerConfigure(mensal);

    auto *status = statusBar();
    status->setObjectName(QStringLiteral("statusbar"));
    m_statusPanel1 = new QLabel(status);
    m_statusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    m_statusPanel1->setMinimumWidth(180);
    // The same text that HabilitarAcoes writes back when no database is open.
    m_statusPanel2 = new QLabel(QStringLiteral("Não selecionado"), status);
    m_statusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    status->addWidget(m_statusPanel1);
    status->addWidget(m_statusPanel2, 1);
}

void TMainView::criarCentro()
{
    auto *centro = new QWidget(this);
    auto *vl = new QVBoxLayout(centro);
    vl->setContentsMargins(0, 0, 0, 0);
    // The splitter holds two children, added further down: index 0 is the navigation pane and
    // index 1 the content. The code that reads or sets its sizes counts on that order.
    m_pnlCentral = new QSplitter(Qt::Horizontal, centro);
    m_pnlCentral->setObjectName(QStringLiteral("pnlCentral"));
    vl->addWidget(m_pnlCentral);
    setCentralWidget(centro);

    // Navigation pane: group caption, search bar, tree.
    auto *nav = new QFrame(m_pnlCentral);
    nav->setObjectName(QStringLiteral("navBar"));
    nav->setFrameShape(QFrame::StyledPanel);
    auto *nl = new QVBoxLayout(nav);
    nl->setContentsMargins(2, 2, 2, 2);
    m_lblGrupo = new QLabel(nav);
    m_lblGrupo->setObjectName(QStringLiteral("lblGrupo"));
    QFont bold = m_lblGrupo->font();
    bold.setBold(true);
    m_lblGrupo->setFont(bold);
    nl->addWidget(m_lblGrupo);
    auto *busca = new QHBoxLayout();
    m_edtPesquisa = new QLineEdit(nav);
    m_edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    m_edtPesquisa->setPlaceholderText(QStringLiteral("Pesquisar"));
    m_btnBuscar = new QToolButton(nav);
    m_btnBuscar->setObjectName(u"btnBuscar"_s);
    m_btnBuscar->setToolTip(QStringLiteral("Pesquisar"));
    m_btnFullExpand = new QToolButton(nav);
    m_btnFullExpand->setObjectName(u"btnFullExpand"_s);
    m_btnFullExpand->setToolTip(QStringLiteral("Expandir Todos"));
    m_btnCollapsed = new QToolButton(nav);
    m_btnCollapsed->setObjectName(u"btnCollapsed"_s);
    m_btnCollapsed->setToolTip(QStringLiteral("Recolher Todos"));
    busca->addWidget(m_edtPesquisa, 1);
    busca->addWidget(m_btnBuscar);
    busca->addWidget(m_btnFullExpand);
    busca->addWidget(m_btnCollapsed);
    nl->addLayout(busca);
    m_treeView = new QTreeWidget(nav);
    m_treeView->setObjectName(QStringLiteral("TreeView"));
    nl->addWidget(m_treeView, 1);
    nav->setMinimumWidth(220);

    // Content: header line and the container of docked views.
    auto *conteudo = new QWidget(m_pnlCentral);
    auto *cl = new QVBoxLayout(conteudo);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    auto *titulo = new QFrame(conteudo);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    titulo->setFrameShape(QFrame::StyledPanel);
    auto *tl = new QHBoxLayout(titulo);
    tl->setContentsMargins(6, 4, 6, 4);
    m_imgTitulo = new QLabel(titulo);
    m_imgTitulo->setObjectName(u"imgTitulo"_s);
    m_imgTitulo->setFixedSize(16, 16);
    m_lblTitulo = new QLabel(titulo);
    m_lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont big = m_lblTitulo->font();
    big.setBold(true);
    // The title is a fifth larger than the label's normal font: 10 points become 12.
    big.setPointSizeF(big.pointSizeF() * 1.2);
    m_lblTitulo->setFont(big);
    // A long section caption wraps onto a second line (whole in its hint too) instead of
    // widening the window or being cut at its edge.
    m_lblTitulo->setWordWrap(true);
    // The Ignored policy keeps the text's width out of the layout's reckoning, and
    // height-for-width lets the label ask for a second line once the caption wraps.
    QSizePolicy politica(QSizePolicy::Ignored, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    m_lblTitulo->setSizePolicy(politica);
    m_lblTitulo->setMinimumWidth(1);
    tl->addWidget(m_imgTitulo);
    tl->addWidget(m_lblTitulo, 1);
    cl->addWidget(titulo);
    m_pnlConteudo = new QWidget(conteudo);
    m_pnlConteudo->setObjectName(QStringLiteral("pnlConteudo"));
    auto *dock = new QVBoxLayout(m_pnlConteudo);
    dock->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(m_pnlConteudo, 1);
    m_pnlCentral->addWidget(nav);
    m_pnlCentral->addWidget(conteudo);
    m_pnlCentral->setStretchFactor(0, 0);
    // When the window grows, the extra width goes to the content; the navigation pane, with
    // stretch 0, keeps its size.
    m_pnlCentral->setStretchFactor(1, 1);
    m_pnlCentral->setSizes({260, 800});
    // Only the content is barred from collapsing. The navigation pane can still be dragged down to
    // zero, which the splitterMoved handler below looks for.
    m_pnlCentral->setCollapsible(1, false);

    // Sections open on a click, not on a change of the current row. Code that fills the tree or
    // calls setCurrentItem therefore opens nothing by itself and has to call treeViewClick or
    // AbrirQuadro afterwards.
    connect(m_treeView, &QTreeWidget::itemClicked, this, [this] { treeViewClick(); });
    connect(m_btnBuscar, &QToolButton::clicked, this, [this] {
        executar([this] { PesquisarMenu(m_edtPesquisa->text()); });
    });
    // The clear button shows only while there is text; its picture comes from the icon
    // theme, searched on disk the first time (a fifth of the main window's building at
    // start), so the button is made with the first text.
    connect(m_edtPesquisa, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty() && !m_edtPesquisa->isClearButtonEnabled())
            m_edtPesquisa->setClearButtonEnabled(true);
    });
    // The tree is rebuilt at each change of the text, so the search button merely repeats the last
    // search. Clearing the text brings the whole menu back.
    connect(m_edtPesquisa, &QLineEdit::textChanged, this, [this](const QString &text) {
        executar([this, text] { PesquisarMenu(text); });
    });
    connect(m_btnFullExpand, &QToolButton::clicked, m_treeView, &QTreeWidget::expandAll);
    connect(m_btnCollapsed, &QToolButton::clicked, m_treeView, &QTreeWidget::collapseAll);
    // Collapsing the navigation pane counts as a click on the selected node.
    connect(m_pnlCentral, &QSplitter::splitterMoved, this, [this] {
        // The first size belongs to the navigation pane, and 0 means that it is collapsed. Other
        // positions of the handle open nothing.
        const QList<int> sizes = m_pnlCentral->sizes();
        if (!sizes.isEmpty() && sizes.constFirst() == 0)
            treeViewClick();
    });
}

void TMainView::carregarImagens()
{
    // Each picture is loaded through a list of its own, so it is the only entry and index 0 is the
    // right one.
    auto icone = [](const QString &name) {
        TKVImageList list;
        TKVResourceManager res;
        res.SetImageList(&list);
        res.SetImageSize(16);
        res.AddImage(name);
        return list.Icon(0);
    };
    const struct {
        const char *action;
        const char *image;
    } imagens[] = {
        {"alAbrir", "KV_FILEOPEN16"},
        {"alAjuda", "KV_HELP16"},
        {"alBackup", "KV_BACKUP16"},
        {"alCalculadora", "KV_CALCULATOR16"},
        {"alConfigurarBackup", "KV_CONFIGURE16"},
        {"actCopiaCadastral", "FOLTRA_COPIACADASTRAL16"},
        {"alFazerBackup", "KV_DATABASEBACKUP16"},
        {"alFechar", "KV_FILECLOSE16"},
        {"actGeraEnviaXMLFinanceiro", "KV_EXPORTXMLFILE16"},
        {"actGeraEnviaXMLCadastral", "KV_EXPORTXMLFILE16"},
        {"actImportaXMLFinanceiro", "KV_IMPORTXMLFILE16"},
        {"actImportaXMLCadastral", "KV_IMPORTXMLFILE16"},
        {"alImportarBalancete", "KV_FileImport16"},
        {"alImportarDeOutroBancoDados", "KV_DATABASEIMPORT16"},
        {"alManutencao", "KV_DATABASEREPAIR16"},
        {"alNovo", "KV_FILENEW16"},
        {"actOpcao", "KV_OPTIONS16"},
        {"alRestaurarBackup", "KV_DatabaseRestore16"},
        {"actDemonstrativoFinanceiro", "KV_REPORT16"},
        {"actDemonstrativoCadastral", "KV_REPORT16"},
        {"alTerminate", "KV_EXIT16"},
        {"alSavarComo", "KV_FILESAVEAS16"},
        {"alSelecionarPeriodo", "ZQ_OPSCOMPETENCIA16"},
        {"alSuporteRemoto", "KV_SUPPORT16"},
        {"actValidaFinanceiro", "ZQ_VALIDADADOS16"},
        {"actValidaCadastral", "ZQ_VALIDADADOS16"},
        {"alVerificarAtualizacao", "KV_AppUpdate16"},
    };
    // A name in the table without a matching action is passed over. Two actions may share a
    // picture, as the two XML exports do.
    for (const auto &img : imagens)
        if (QAction *a = Acao(QString::fromLatin1(img.action)))
            a->setIcon(icone(QString::fromLatin1(img.image)));
    // The menu copies the picture of alBackup, so this has to come after the loop that sets it.
    m_menuBackup->setIcon(Acao(QStringLiteral("alBackup"))->icon());
    m_btnBuscar->setIcon(icone(QStringLiteral("KV_Zoom16")));
    m_btnFullExpand->setIcon(icone(QStringLiteral("KV_EXPANDALL16")));
    m_btnCollapsed->setIcon(icone(QStringLiteral("KV_COLLAPSEALL16")));
    // The tree's image list starts empty and is tied to its resource manager at 16 pixels.
    // CarregarMenu and PesquisarMenu later hand the same list to the menu loader.
    ImgTree.Clear();
    m_imagensTree.ClearAll();
    m_imagensTree.SetImageList(&ImgTree);
    m_imagensTree.SetImageSize(16);
}

// ---------------------------------------------------------------- handlers

void TMainView::showEvent(QShowEvent *event)
{
    // Qt sends this event at each showing, for instance after the window was hidden. FormShow sets
    // m_mostrado, so everything below the test runs once only.
    TZQFrmMain::showEvent(event);
    if (m_mostrado)
        return;
    executar([this] { FormShow(); });
    // The children are shown and the window is not yet on screen: the tool bar takes the
    // style of this width before its first paint.
    AjustarBarraDeFerramentas();
    // The first activation runs once the message loop has started, after the
    // splash window is gone, so its boxes are never hidden behind it: right after the
    // window's first paint, or once it is exposed should no paint come.
    m_ativacaoPendente = true;
    // This is the fallback for a window that gets no paint. paintEvent queues the same call, and
    // whichever arrives first with its conditions met clears m_ativacaoPendente, which makes the
    // other return at once.
    QTimer::singleShot(0, this, [this] { ativarDepoisDeDesenhar(0); });
}

void TMainView::paintEvent(QPaintEvent *event)
{
    TZQFrmMain::paintEvent(event);
    // The paint of an exposed window draws all of it: the activation follows it at once
    // (the children are drawn before the message loop takes the call).
    if (m_ativacaoPendente && !m_pintada) {
        // Set before the call is queued, so later paints do not queue another one. It also ends
        // the waiting in ativarDepoisDeDesenhar.
        m_pintada = true;
        QTimer::singleShot(0, this, [this] { ativarDepoisDeDesenhar(0); });
    }
}

void TMainView::resizeEvent(QResizeEvent *event)
{
    TZQFrmMain::resizeEvent(event);
    AjustarBarraDeFerramentas();
}

void TMainView::AjustarBarraDeFerramentas()
{
    auto *tb = findChild<QToolBar *>(QStringLiteral("tbPrincipal"));
    if (!tb)
        return;
    // Captions beside the pictures while they fit in one row; pictures alone (the
    // captions as hints) before the bar would fold a row over the header. Measured
    // each time the window's width changes (the captions are final once shown): each
    // measure switches the bar's style, and each switch lays it out and draws it again.
    if (!tb->isVisible() || width() == m_larguraDaBarraMedida)
        return;
    // The width is remembered before the style is switched, so a further call at the same width
    // stops at the test above instead of measuring again.
    m_larguraDaBarraMedida = width();
    // The captions are put back before measuring. A bar already reduced to pictures would report
    // its narrow width and would never get its captions back when the window grows.
    tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Throws away the layout's stored sizes, so the hint read next belongs to the style just set.
    tb->layout()->invalidate();
    // Suppose the captions need 1100 pixels: a window 1000 wide shows pictures alone, and one 1200
    // wide keeps the captions.
    if (tb->sizeHint().width() > width())
        tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TMainView::ativarDepoisDeDesenhar(int tentativas)
{
    // Opening and updating the database takes a while: the window's content is
    // drawn first, so that the user never looks at an empty black window.
    if (!m_ativacaoPendente)
        return; // the first paint or an earlier look ran it
    QWindow *janela = windowHandle();
    // While the window is neither painted nor exposed, it looks again every 20 ms, at most 100
    // times, so about two seconds. After that, or when there is no window handle to ask, the
    // activation goes ahead without a paint.
    if (!m_pintada && janela && !janela->isExposed() && tentativas < 100) {
        QTimer::singleShot(20, this, [this, tentativas] { ativarDepoisDeDesenhar(tentativas + 1); });
        return;
    }
    // Cleared before processEvents, which can deliver the other queued call. With the flag still
    // set, that call would start the activation a second time inside this one.
    m_ativacaoPendente = false;
    AjustarBarraDeFerramentas();
    // Whatever changed since that paint (the tool bar, a layout) is drawn before the
    // database work holds the message loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    avisarSePedido("DIOPS_JANELA", false);
    // The member is emptied before the function is called, so it runs once even if it leads back
    // here.
    if (m_antesDaAtivacao)
        std::exchange(m_antesDaAtivacao, nullptr)();
    executar([this] { FormActivate(); });
    avisarSePedido("DIOPS_PRONTO", true);
}

void TMainView::avisarSePedido(const char *marca, bool redesenhar)
{
    // The start-up benchmark (bench/partida_bench.cpp) times the program up to these
    // lines: the main window drawn, then the database open and its section drawn.
    if (!qEnvironmentVariableIsSet("DIOPS_AVISAR_PRONTO"))
        return;
    // Draws the window at once, without waiting for the message loop, so that the mark is written
    // after the section is on the screen.
    if (redesenhar)
        repaint();
    std::fputs(marca, stdout);
    std::fputc('\n', stdout);
    // Output to a pipe is buffered. Without the flush the reader would see the mark late and
    // measure too long a time.
    std::fflush(stdout);
}

namespace {

// The first activation runs inside the message loop before this window is on screen:
// a box or dialog closed there counts for Qt as the last window closed, and the quit it
// posts would end the program at the next message processing, with no window and exit
// code 0. Off while the activation runs; as before once it is done.
class TSemSairNaAtivacao {
public:
    // The setting in force is remembered, not assumed to be true, and the destructor puts back
    // just that value however the activation ends, by return or by exception.
    TSemSairNaAtivacao() : m_anterior(QGuiApplication::quitOnLastWindowClosed())
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    ~TSemSairNaAtivacao() { QGuiApplication::setQuitOnLastWindowClosed(m_anterior); }
    // A copy would restore the setting when it died, while the original was still meant to hold it
    // off.
    TSemSairNaAtivacao(const TSemSairNaAtivacao &) = delete;
    TSemSairNaAtivacao &operator=(const TSemSairNaAtivacao &) = delete;

private:
    const bool m_anterior;
};

} // namespace

void TMainView::FormShow()
{
    // Set before any work, so a failure below is told once and not again at the next showing.
    m_mostrado = true;
    // Asked before LerINI, which deals with a missing file. FormActivate passes the answer to
    // AbrirNoInicio to mark a first start.
    m_primeiroAcesso = !QFileInfo::exists(TZQMain::GetNomeArquivoIni());
    try {
        // A first start's ini file is written by the first activation: forced to disk
        // here, it held the window back from the screen (on a busy disk for longer than
        // all the rest of the show).
        m_zqMain->LerINI(TZQMain::TIniAusente::GravarDepois);
        // An error met while reading the settings does not stop the show. It is carried to the
        // activation as a database that is not valid.
        m_bancoValido = !m_zqMain->m_hasError;
        const QString titulo = QApplication::applicationDisplayName().isEmpty()
                                   ? app()->ProductName()
                                   : QApplication::applicationDisplayName();
        // The title takes the place of the {{Aplicativo}} mark left by criarAcoes. The exit action
        // has the mark in its hint and not in its caption, so it is handled apart.
        for (const char *name : {"alAjuda", "alSobre"}) {
            QAction *a = Acao(QString::fromLatin1(name));
            a->setText(a->text().replace(QStringLiteral("{{Aplicativo}}"), titulo));
        }
        QAction *sair = Acao(QStringLiteral("alTerminate"));
        sair->setToolTip(sair->toolTip().replace(QStringLiteral("{{Aplicativo}}"), titulo));
        m_statusPanel1->setText(app()->UserLogin());
        carregarImagens();
    } catch (const std::exception &e) {
        // The prefix is added here and the message box comes from the executar call in showEvent,
        // which catches this exception.
        throw EKVError(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

void TMainView::FormActivate()
{
    // m_started lets the start-up sequence run once; it is set before the steps that may show
    // boxes, so a further activation returns here.
    if (m_started)
        return;
    // Lives until the end of the method, so it covers the boxes of each step below, including
    // those shown while the database opens.
    const TSemSairNaAtivacao semSair;
    HabilitarAcoes(false, false);
    m_started = true;
    // What FormShow left: its failure is told as FormShow's were, and the start goes on.
    executar([this] {
        try {
            m_zqMain->GravarINIPendente();
        } catch (const std::exception &e) {
            throw EKVError(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
        }
    });
    // The check for a new version asks the server and may wait for its time-outs (seconds
    // on a slow or blocked network): it runs once the window is drawn, before the
    // database is opened, instead of holding the window back from the screen.
    executar([] { TUI::AtualizarAplicativo(); });
    // Each step runs only if the one before it answered true. The section is opened only with a
    // database open and a quarter loaded.
    if (m_sessao->AbrirNoInicio(m_primeiroAcesso, m_bancoValido) && m_sessao->CarregarOperadoraTrimestre())
        AbrirQuadro();
}

void TMainView::closeEvent(QCloseEvent *event)
{
    // The close box asks the backup reminder all the same, but closes whatever the answer.
    if (!m_saindo && TDiopsMainSessao::Conectado()) {
        // Sair asks the reminder itself and then sets m_saindo, so leaving through the menu does
        // not ask twice. With no database connected there is nothing to ask about.
        try {
            m_zqMain->VerificarAtualizacaoAutomatica();
        } catch (const std::exception &e) {
            // The error is shown and swallowed here, so a reminder that fails cannot keep the
            // window open.
            avisar(QString::fromUtf8(e.what()), QStringLiteral("Erro"));
        }
    }
    TZQFrmMain::closeEvent(event);
}

bool TMainView::eventFilter(QObject *watched, QEvent *event)
{
    // The release on the picture counts as the click. It is consumed even when no site is set, in
    // which case nothing opens.
    if (watched == m_imgLogo && event->type() == QEvent::MouseButtonRelease) {
        const QString site = KVNetSettings::Value(KVNetSettings::CompanySite).trimmed();
        // The setting holds the address without its scheme, which is added here. The text is
        // copied into the lambda.
        if (!site.isEmpty())
            executar([site] { TKVWeb::OpenURL(QStringLiteral("https://") + site); });
        return true;
    }
    return TZQFrmMain::eventFilter(watched, event);
}

void TMainView::executar(const std::function<void()> &work)
{
    // The border between the work and Qt: errors derived from std::exception end here as a warning
    // box, and the caller goes on as if the work had returned. A caller that must know whether the
    // work succeeded cannot learn it from this method.
    try {
        work();
    } catch (const std::exception &e) {
        KVUserInterface::Current().MessageBox(
            QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
}

QAction *TMainView::Acao(const QString &name) const { return m_acoes.value(name, nullptr); }

QString TMainView::NomeViewDaAcao(const QString &actionName)
{
    // Drops the first three letters, so it suits names that start with "act": actOpcao becomes
    // "Opcao" and then TOpcaoView. A name starting with "al" would lose a letter of its own.
    return QStringLiteral("T") + actionName.mid(3) + QStringLiteral("View");
}

// ---------------------------------------------------------------- database sequences

void TMainView::FecharArquivo() { m_sessao->FecharArquivo(); }

void TMainView::MostrarBancoDados(const QString &nome) { m_zqMain->MostrarBancoDados(nome); }

void TMainView::ConfigurarTema() { m_zqMain->ConfigurarTema(); }

void TMainView::OcultarQuadro()
{
    if (m_pnlCentral)
        m_pnlCentral->setVisible(false);
}

bool TMainView::MostrarSelecao()
{
    // Only OK counts as a selection; other ways of leaving the window give false.
    return m_zqMain->SelOperadoraCompetencia(DiopsViews::TFrmNovaCompetencia) == KVModalResult::mrOk;
}

// ---------------------------------------------------------------- operator and quarter

void TMainView::limparCabecalho()
{
    for (QLineEdit *e : {m_edtRegistroANS, m_edtNome, m_edtCNPJ, m_edtCompetencia, m_edtNormativa})
        e->clear();
}

void TMainView::MostrarCabecalho()
{
    const DiopsMainDados::TCabecalho c = DiopsMainDados::LerCabecalho();
    m_edtRegistroANS->setText(c.RegistroANS);
    m_edtNome->setText(c.Nome);
    // Setting the text leaves the cursor at its end, which would scroll a long name and hide its
    // beginning. The same is done for the Normativa field.
    m_edtNome->setCursorPosition(0);
    m_edtCNPJ->setText(c.CNPJ);
    m_edtCompetencia->setText(c.Competencia);
    m_edtNormativa->setText(c.Normativa);
    m_edtNormativa->setCursorPosition(0);
}

void TMainView::HabilitarAcoes(bool BancoAberto, bool TrimestreCarregado)
{
    // Three groups with different conditions: these follow an open database, the next a live
    // connection, and the last a loaded quarter. With (true, false), for example, alFechar is
    // enabled, actOpcao is disabled and the header is emptied.
    static const char *const banco[] = {"alFechar",
                                        "alSavarComo",
                                        "alSelecionarPeriodo",
                                        "alImportarBalancete",
                                        "actImportaXMLFinanceiro",
                                        "actImportaXMLCadastral"};
    static const char *const conexao[] = {"alBackup", "alRestaurarBackup", "alImportarDeOutroBancoDados"};
    static const char *const trimestre[] = {"actGeraEnviaXMLFinanceiro",
                                            "actValidaFinanceiro",
                                            "actCopiaCadastral",
                                            "alCalculadora",
                                            "actOpcao",
                                            "alFazerBackup",
                                            "alConfigurarBackup",
                                            "actGeraEnviaXMLCadastral",
                                            "actValidaCadastral",
                                            "actDemonstrativoFinanceiro",
                                            "actDemonstrativoCadastral"};
    // The tree and the content are shown only with a quarter loaded, whatever BancoAberto says.
    m_pnlCentral->setVisible(TrimestreCarregado);
    // Worked out from the session and not from the arguments, so restoring a backup can be offered
    // while BancoAberto is false. A database the session has refused counts as not connected.
    const bool ligado = TDiopsMainSessao::Conectado() && !m_sessao->BancoRecusado();
    for (const char *name : banco)
        Acao(QString::fromLatin1(name))->setEnabled(BancoAberto);
    for (const char *name : conexao)
        Acao(QString::fromLatin1(name))->setEnabled(ligado);
    m_menuBackup->setEnabled(ligado);
    for (const char *name : trimestre)
        Acao(QString::fromLatin1(name))->setEnabled(TrimestreCarregado);
    if (!BancoAberto)
        m_statusPanel2->setText(QStringLiteral("Não selecionado"));
    if (!TrimestreCarregado) {
        // What is no longer loaded is not shown as if it were.
        limparCabecalho();
        m_sessao->EsquecerExibidos();
    }
}

// ---------------------------------------------------------------- navigation tree

void TMainView::LiberarNosMenu()
{
    // The items point at the records: they go first.
    if (m_treeView)
        m_treeView->clear();
    m_nosMenu.clear();
}

void TMainView::CarregarMenu()
{
    // The old rows and their records go before the new ones are read. The result is kept in
    // m_nosMenu because the rows refer to those records for as long as they are shown.
    LiberarNosMenu();
    TFOLTRAMenu menu(var(KVAppVars::IdTrimestre));
    m_nosMenu = menu.CarregarTreeView(m_treeView, &ImgTree, QString(), false);
    // Marks the first row as current without opening it. Whoever loads the menu calls AbrirQuadro
    // when the section should appear.
    if (m_treeView->topLevelItemCount() > 0)
        m_treeView->setCurrentItem(m_treeView->topLevelItem(0));
    ajustarLarguraNavegacao();
}

void TMainView::ajustarLarguraNavegacao()
{
    QWidget *nav = m_treeView->parentWidget();
    if (!nav || m_treeView->topLevelItemCount() == 0)
        return;
    // Applies the style and its font first; measuring earlier could use widths that differ from
    // those drawn.
    m_treeView->ensurePolished();
    const QMargins margens = nav->layout() ? nav->layout()->contentsMargins() : QMargins();
    const int barra = m_treeView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_treeView);
    // The cast reaches sizeHintForColumn through the base class, where it is public; QTreeView
    // declares it protected. The sum adds what surrounds the text: frames, the scroll bar's width,
    // the margins and 4 spare pixels.
    const int precisa = static_cast<QAbstractItemView *>(m_treeView)->sizeHintForColumn(0) +
                        2 * m_treeView->frameWidth() + barra + margens.left() + margens.right() +
                        2 * qobject_cast<QFrame *>(nav)->frameWidth() + 4;
    // A window without a width yet counts as three times the need, so the limit of a third below
    // does not cut anything.
    const int janela = width() > 0 ? width() : precisa * 3;
    // Wide enough for the captions, but at most a third of the window and never under 220. In a
    // window of 900, a need of 400 gives 300 and a need of 150 gives 220.
    const int largura = std::max(220, std::min(precisa, janela / 3));
    nav->setMinimumWidth(largura);
    QList<int> tamanhos = m_pnlCentral->sizes();
    // The pane only grows here, and the content gives up the difference so that the total stays
    // the same: {260, 800} with a width of 300 becomes {300, 760}. A wider pane is left alone.
    if (tamanhos.size() == 2 && tamanhos[0] < largura) {
        tamanhos[1] = std::max(0, tamanhos[0] + tamanhos[1] - largura);
        tamanhos[0] = largura;
        m_pnlCentral->setSizes(tamanhos);
    }
}

void TMainView::PesquisarMenu(const QString &filtro)
{
    // Builds the tree anew from the filter instead of hiding rows, so row pointers held from
    // before are no longer valid. Unlike CarregarMenu it picks no current row and leaves the
    // pane's width alone.
    LiberarNosMenu();
    TFOLTRAMenu menu(var(KVAppVars::IdTrimestre));
    m_nosMenu = menu.CarregarTreeView(m_treeView, &ImgTree, filtro, !filtro.isEmpty());
}

void TMainView::treeViewClick()
{
    // A section that fails to open leaves the panel empty and says what failed.
    const auto falhou = [this](const QString &tecnico) {
        // The panel is emptied before the box appears, so the previous section does not stand
        // under the name of the one that failed. Without a current row the name in the message is
        // empty.
        ZQMain::LimparPainel(m_pnlConteudo);
        const QTreeWidgetItem *item = m_treeView->currentItem();
        avisar(QStringLiteral("Não foi possível abrir \"%1\".").arg(item ? item->text(0) : QString()) +
                   QStringLiteral("\r\n\r\n") + tecnico,
               QStringLiteral("Erro"));
    };
    try {
        AbrirQuadro();
    } catch (const std::exception &e) {
        falhou(KVException::Texto(e));
    } catch (...) {
        // Also catches what is not derived from std::exception, which executar would let through.
        falhou(QStringLiteral("Erro desconhecido."));
    }
}

void TMainView::AbrirQuadro()
{
    QTreeWidgetItem *item = m_treeView->currentItem();
    if (!item)
        return;
    // These values hold for a row without a node record: the start page is shown under this
    // caption, with -1 as its number.
    QString caption = QStringLiteral("Página Inicial");
    int enumID = -1;
    TZQTreeNode::FormClass formClass;
    QString className;
    if (TZQTreeNode *node = NodeOfItem(item)) {
        enumID = node->EnumID;
        caption = node->CaptionForm;
        formClass = node->m_formClass;
        className = node->FormClassName;
    }
    if (!m_operadoraDAL)
        m_operadoraDAL = std::make_unique<TOperadoraDAL>();
    // Emptied before anything can fail, so AbrirQuadroDaView never selects a row in a section
    // opened earlier.
    m_quadroAberto.clear();
    // Keeps the tree and the old section from taking clicks while the new one is being built. The
    // scope guard enables them again on each way out, the early return and exceptions included.
    m_pnlCentral->setEnabled(false);
    const auto reativar = qScopeGuard([this] { m_pnlCentral->setEnabled(true); });
    // When the section is not available, the call has already docked a notice in its place. The
    // title is still updated below, so the notice appears under the section's caption.
    if (QuadroDisponivel(enumID)) {
        // A node without a factory stands for the start page. A factory that gives no widget means
        // a class name nobody registered, and that is told in the panel.
        if (formClass) {
            QWidget *view = formClass();
            if (view) {
                // The docked view refused to close: it stays, the new one is dropped.
                if (!ZQMain::LimparPainel(m_pnlConteudo)) {
                    // The new view is not in a panel yet and has no other owner at this point.
                    // Returning here also skips AtualizarTitulo, so the title still names the view
                    // that stayed.
                    delete view;
                    return;
                }
                KVWindows::ShowFormInPanel(view, m_pnlConteudo, false);
                // Null when the view is not a TKVfrmForm; such a section opens normally, but no
                // row can be selected in it by key.
                m_quadroAberto = qobject_cast<TKVfrmForm *>(view);
            } else {
                // The registry's message, as everywhere a name is not registered.
                MostrarAviso(TKVViewRouter::NotFoundMessage(className));
            }
        } else {
            TUI::MostrarPaginaInicial(m_pnlConteudo);
        }
    }
    AtualizarTitulo(caption);
}

bool TMainView::AbrirQuadroDaView(const QStringList &views, const QString &chave)
{
    // The names are tried in order of preference, each against the whole tree. With two names the
    // second counts only if no row has the first, even when its row stands higher up.
    for (const QString &nome : views)
        for (QTreeWidgetItemIterator it(m_treeView); *it; ++it) {
            const TZQTreeNode *node = NodeOfItem(*it);
            // Letter case is ignored, and rows without a factory are passed over because they have
            // no section to open.
            if (node && node->m_formClass && node->FormClassName.compare(nome, Qt::CaseInsensitive) == 0) {
                m_treeView->setCurrentItem(*it);
                treeViewClick();
                // Nothing to select when a notice was docked instead of the section.
                if (!chave.isEmpty() && m_quadroAberto)
                    m_quadroAberto->SelecionarLinha(chave);
                // True says that the row was found and clicked, not that its section opened: a
                // notice or an error box may have come instead.
                return true;
            }
        }
    return false;
}

void TMainView::AtualizarTitulo(const QString &caption)
{
    m_lblTitulo->setText(QLatin1Char(' ') + caption);
    m_lblTitulo->setToolTip(caption);
    QIcon icone;
    // The first row's picture stands in when no row is current; otherwise the current row's own
    // picture replaces it, even an empty one.
    if (m_treeView->topLevelItemCount() > 0)
        icone = m_treeView->topLevelItem(0)->icon(0);
    QTreeWidgetItem *atual = m_treeView->currentItem();
    if (atual)
        icone = atual->icon(0);
    m_imgTitulo->setPixmap(icone.isNull() ? QPixmap() : icone.pixmap(16, 16));
    // The group is the parent's caption, or the row's own at the top level. Without a current row
    // the old text stays.
    if (atual)
        m_lblGrupo->setText(atual->parent() ? atual->parent()->text(0) : atual->text(0));
}

bool TMainView::QuadroDisponivel(int EnumID)
{
    // Made on first use here as well as in AbrirQuadro, so the check does not depend on who calls
    // it.
    if (!m_operadoraDAL)
        m_operadoraDAL = std::make_unique<TOperadoraDAL>();
    const QString aviso = DiopsMainDados::AvisoQuadro(
        *m_operadoraDAL, EnumID, var(KVAppVars::IdOperadora), var(KVAppVars::IdTrimestre));
    // An empty text means that the section may open. Otherwise the text is the reason, and it is
    // docked here, so the caller has nothing left to show.
    if (aviso.isEmpty())
        return true;
    MostrarAviso(aviso);
    return false;
}

void TMainView::MostrarAviso(const QString &aviso)
{
    auto *pagina = new TZQFrmPaginaAviso();
    pagina->setAviso(aviso);
    ZQMain::LimparPainel(m_pnlConteudo);
    KVWindows::ShowFormInPanel(pagina, m_pnlConteudo, false);
}

// ---------------------------------------------------------------- actions

bool TMainView::Sair()
{
    // The reminder is asked only with a database connected, and Cancel stops the exit before
    // anything has been closed.
    if (TDiopsMainSessao::Conectado() && m_zqMain->VerificarAtualizacaoAutomatica() == KVModalResult::mrCancel)
        return false;
    FecharArquivo();
    // Set before close(), because closeEvent runs inside that call and would ask the reminder
    // again.
    m_saindo = true;
    close();
    QApplication::quit();
    return true;
}

void TMainView::abrirPorNome()
{
    // Finds out which action was clicked, so one handler serves all of them. Called directly
    // instead of through a signal, it gets no sender and does nothing.
    auto *acao = qobject_cast<QAction *>(sender());
    if (!acao)
        return;
    m_viewRouter->ShowModal(NomeViewDaAcao(acao->objectName()));
}

void TMainView::alNovoExecute()
{
    m_sessao->NovoBancoDados();
    // The outcome of the line above is not tested. AbrirQuadro opens the current row, whichever it
    // is, and returns at once when there is none.
    AbrirQuadro();
}

void TMainView::alAbrirExecute()
{
    if (m_sessao->AbrirArquivoBancoDados()) {
        m_sessao->CarregarOperadoraTrimestre();
        AbrirQuadro();
    }
}

void TMainView::alFecharExecute() { FecharArquivo(); }

void TMainView::alSavarComoExecute()
{
    QString copia;
    // False leaves the current database open and untouched by this handler. On success copia holds
    // the name of the new file.
    if (!TBD::SalvarComo(copia))
        return;
    FecharArquivo();
    // ConectarBancoDados takes no path, so the copy's name goes into the application variable
    // first. This comes after the old file is closed, and from then on the program works on the
    // copy.
    app()->SetVar(KVAppVars::NomeBancoDados, copia);
    if (m_sessao->ConectarBancoDados()) {
        m_sessao->CarregarOperadoraTrimestre();
        AbrirQuadro();
    }
}

void TMainView::alTerminateExecute() { Sair(); }

void TMainView::alSelecionarPeriodoExecute()
{
    if (m_sessao->SelecionarOperadoraCompetencia()) {
        m_sessao->CarregarOperadoraTrimestre();
        AbrirQuadro();
    }
}

void TMainView::alCalculadoraExecute() { KVWindows::ShowCalculator(); }

void TMainView::alFazerBackupExecute()
{
    // A backup changes nothing of the data: the tree comes back as the user left it,
    // with the section the user was in open.
    const TEstadoNavegacao antes = estadoNavegacao();
    if (TUI::MostrarGerarBackup() == KVModalResult::mrOk && m_sessao->ConectarBancoDados()) {
        m_sessao->CarregarOperadoraTrimestre();
        // When the old section is no longer in the tree, the row that is current after loading is
        // opened instead.
        if (!restaurarNavegacao(antes))
            AbrirQuadro();
    }
}

namespace {
QStringList caminhoDoNo(const QTreeWidgetItem *no)
{
    // Climbs from the row to the top and puts each caption in front, so the list reads from the
    // top down: row B under A gives {A, B}. A null row gives an empty list.
    QStringList caminho;
    for (const QTreeWidgetItem *item = no; item; item = item->parent())
        caminho.prepend(item->text(0));
    return caminho;
}
} // namespace

bool TMainView::selecionarCaminho(const QStringList &caminho)
{
    // An empty path means that no row was current when the state was taken.
    if (caminho.isEmpty())
        return false;
    for (QTreeWidgetItemIterator it(m_treeView); *it; ++it) {
        // The whole path is compared, so equal captions under different groups are not confused.
        // Among equal paths the first in tree order wins.
        if (caminhoDoNo(*it) == caminho) {
            m_treeView->setCurrentItem(*it);
            // The click opens the section too, so true means found and clicked; a failure to open
            // has already been told by treeViewClick.
            treeViewClick();
            return true;
        }
    }
    return false;
}

TMainView::TEstadoNavegacao TMainView::estadoNavegacao() const
{
    TEstadoNavegacao estado;
    estado.atual = caminhoDoNo(m_treeView->currentItem());
    // Only collapsed rows that have children are noted. A group that was not there before is thus
    // left as the loader made it.
    for (QTreeWidgetItemIterator it(m_treeView); *it; ++it)
        if ((*it)->childCount() > 0 && !(*it)->isExpanded())
            estado.recolhidos << caminhoDoNo(*it);
    estado.vertical = m_treeView->verticalScrollBar()->value();
    estado.horizontal = m_treeView->horizontalScrollBar()->value();
    return estado;
}

bool TMainView::restaurarNavegacao(const TEstadoNavegacao &estado)
{
    // Rows are only ever collapsed here; the others stay as the loading left them.
    for (QTreeWidgetItemIterator it(m_treeView); *it; ++it)
        if ((*it)->childCount() > 0 && estado.recolhidos.contains(caminhoDoNo(*it)))
            (*it)->setExpanded(false);
    const bool selecionado = selecionarCaminho(estado.atual);
    // Selecting scrolls just enough to show the section; the user's own scrolling
    // comes back once the rows are laid out.
    m_treeView->doItemsLayout();
    // A scroll bar cuts a value down to its present range, which is right only after the layout
    // above. Set earlier, the position could be lost.
    m_treeView->verticalScrollBar()->setValue(estado.vertical);
    m_treeView->horizontalScrollBar()->setValue(estado.horizontal);
    // Tells the caller whether the section was found, so that it can open another one. The groups
    // and the scrolling are restored either way.
    return selecionado;
}

void TMainView::alRestaurarBackupExecute()
{
    if (TUI::MostrarRestaurarBackup() == KVModalResult::mrOk) {
        // The sections and the header of the replaced data are put away before connecting again.
        // If the connection fails, nothing in this handler brings them back.
        HabilitarAcoes(false, false);
        if (m_sessao->ConectarBancoDados()) {
            m_sessao->CarregarOperadoraTrimestre();
            AbrirQuadro();
        }
    }
}

void TMainView::alConfigurarBackupExecute()
{
    TZQFrmBackupConfig janela(this);
    janela.exec();
}

// ZQShellDatabaseViews::Register ties this name to its window class, as it does for TFrmImportaDB
// below.
void TMainView::alManutencaoExecute() { m_viewRouter->ShowModal(DiopsViews::TZQFrmManutencaoDB); }

void TMainView::alImportarDeOutroBancoDadosExecute()
{
    // The tests run from left to right and stop at the first that fails: a cancelled import
    // neither connects nor loads anything.
    if (m_viewRouter->ShowModal(DiopsViews::TFrmImportaDB) == KVModalResult::mrOk && m_sessao->ConectarBancoDados() &&
        m_sessao->CarregarOperadoraTrimestre())
        AbrirQuadro();
}

void TMainView::alImportarBalanceteExecute()
{
    const std::unique_ptr<QDialog> wizard = TKVViewRouter::CreateDialog(DiopsViews::TZQFrmImportaBalancete);
    // The wizard is known here only as a QDialog, so values go in and out as properties found by
    // name. The spelling has to match on both sides, as the compiler cannot check it.
    wizard->setProperty("RazaoSocial", var(KVAppVars::NomeOperadora));
    wizard->setProperty("CNPJ", var(KVAppVars::CnpjOperadora));
    wizard->setProperty("OperadoraID", var(KVAppVars::IdOperadora));
    wizard->setProperty("Competencia", var(KVAppVars::IdTrimestre));
    TOpcaoImportaBalancete opcao;
    // Without stored options the wizard keeps its own starting values.
    if (opcao.Existe()) {
        wizard->setProperty("NaoValidar7oDig", opcao.NaoValidar7oDig());
        wizard->setProperty("NomeArquivo", opcao.NomeArquivo());
        wizard->setProperty("ZeroEsquerda", opcao.ZeroEsquerda());
    }
    wizard->exec();
    // The options are saved however the wizard ended, cancelled or not. The window is still alive
    // after exec, so its properties can be read.
    opcao.Gravar(wizard->property("ZeroEsquerda").toBool(), wizard->property("NomeArquivo").toString());
}

void TMainView::alAjudaExecute() { TKVWeb::OpenURL(TFOLTRALib::GetURL(101)); }

void TMainView::alFaleConoscoExecute() { TKVWeb::OpenURL(TFOLTRALib::GetURL(2)); }

void TMainView::alSuporteRemotoExecute()
{
    TKVFrmRemoteSupport janela(this);
    // The proxy options are asked for only with a database connected. Otherwise the window opens
    // with the settings it was built with.
    if (TDiopsMainSessao::Conectado())
        TOpcaoDAL().ConfigurarProxy(janela.Proxy);
    janela.exec();
}

void TMainView::alSobreExecute() { KVWindows::ShowAbout(app()); }

void TMainView::alDiopsSlateExecute() { m_viewRouter->ShowModal(DiopsViews::TMainMensalView); }
