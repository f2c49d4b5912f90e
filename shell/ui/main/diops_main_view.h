#pragma once
// The program's main window: menus and tool bar with every action, the header of
// the current operator and quarter, the navigation tree of the quarter's sections,
// the content area where the selected section is docked, and the status bar. Its
// first show and first activation open the last database and load the quarter.
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_resource_manager.h"
#include "shell/core/diops_main_sessao.h"
#include "shell/ui/main/zq_frm_main.h"

#include <QKeySequence>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TKVViewRouter;
class TOperadoraDAL;
class TZQMainUI;
class TZQTreeNode;

class TMainView : public TZQFrmMain, private IDiopsMainJanela {
    Q_OBJECT
public:
    explicit TMainView(QWidget *parent = nullptr);
    ~TMainView() override;

    // First show: ini file, self-update check, captions, user name, images.
    void FormShow();
    // First activation (later calls do nothing): opens the last database, or creates
    // it at the first start, and loads the operator and quarter.
    void FormActivate();

    // Closes the database (SIGTERM, "Fechar").
    void FecharArquivo();

    // Operator and quarter.
    void MostrarCabecalho() override;
    void HabilitarAcoes(bool BancoAberto, bool TrimestreCarregado) override;

    // Navigation tree.
    void CarregarMenu() override;
    void PesquisarMenu(const QString &filtro);
    void LiberarNosMenu();
    void AbrirQuadro() override;
    // Selects the node of the first of the windows (class names) the tree lists and
    // opens it, then has the docked window select the row chave names (when given);
    // false when it lists none (ShellServices::AbrirQuadro).
    bool AbrirQuadroDaView(const QStringList &views, const QString &chave = QString());
    void AtualizarTitulo(const QString &caption);
    bool QuadroDisponivel(int EnumID);
    void MostrarAviso(const QString &aviso);
    // The node records the tree items point at.
    int NosMenuCount() const { return static_cast<int>(m_nosMenu.size()); }

    // The action of that name (alNovo, actOpcao...), nullptr when none.
    QAction *Acao(const QString &name) const;
    const QMap<QString, QAction *> &Acoes() const { return m_acoes; }
    // The class a by-name action opens: "T" + name from its fourth character + "View".
    static QString NomeViewDaAcao(const QString &actionName);
    // The classes the by-name actions open, in the order the actions were created.
    QStringList ViewsPorNome() const { return m_viewsPorNome; }

    // "Sair": false when the backup reminder was cancelled and the program stays open.
    bool Sair();

    bool m_started = false;
    bool m_bancoValido = true;
    bool m_primeiroAcesso = false;
    std::unique_ptr<TKVViewRouter> m_viewRouter;
    std::unique_ptr<TOperadoraDAL> m_operadoraDAL;
    // The section window the last AbrirQuadro docked; null once freed or replaced.
    QPointer<TKVfrmForm> m_quadroAberto;
    std::unique_ptr<TZQMainUI> m_zqMain;

    TKVImageList ImgTree;

    // The main tool bar keeps one row: captions beside the pictures only while they fit.
    void AjustarBarraDeFerramentas();

    // Work run once, right before the first activation opens the database, after the
    // window is drawn (the program waits there for the engine's start).
    void AntesDaPrimeiraAtivacao(std::function<void()> trabalho) { m_antesDaAtivacao = std::move(trabalho); }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // First activation once the window is on screen with its content drawn.
    void ativarDepoisDeDesenhar(int tentativas);
    // With DIOPS_AVISAR_PRONTO set, tells the start-up benchmark on standard output that
    // the main window is drawn (DIOPS_JANELA), then that its first activation is done
    // and drawn (DIOPS_PRONTO; redesenhar: drawn once more before it is said).
    void avisarSePedido(const char *marca, bool redesenhar);
    QAction *criarAcao(const QString &name,
                       const QString &caption,
                       const QString &category,
                       void (TMainView::*handler)() = nullptr,
                       const QKeySequence &key = QKeySequence());
    void criarAcoes();
    void criarMenus();
    void criarBarras();
    void criarCentro();
    void carregarImagens();
    // Runs an action's work; an error reaches the user in the error box.
    void executar(const std::function<void()> &work);
    void treeViewClick();
    // Selects and opens the node reached by these captions from the top; false when the
    // tree has none such.
    bool selecionarCaminho(const QStringList &caminho);
    // How the user left the navigation tree: the section selected, the branches closed
    // and where it was scrolled to, each node by its captions from the top.
    struct TEstadoNavegacao {
        QStringList atual;
        QList<QStringList> recolhidos;
        int vertical = 0;
        int horizontal = 0;
    };
    TEstadoNavegacao estadoNavegacao() const;
    // The tree, rebuilt with the same nodes, back as it was left; false when the section
    // selected is no longer in it.
    bool restaurarNavegacao(const TEstadoNavegacao &estado);
    void abrirPorNome();
    void limparCabecalho();
    // The window's side of the sequences.
    void MostrarBancoDados(const QString &nome) override;
    void ConfigurarTema() override;
    bool MostrarSelecao() override;
    void OcultarQuadro() override;

    void alNovoExecute();
    void alAbrirExecute();
    void alFecharExecute();
    void alSavarComoExecute();
    void alTerminateExecute();
    void alSelecionarPeriodoExecute();
    void alCalculadoraExecute();
    void alFazerBackupExecute();
    void alRestaurarBackupExecute();
    void alConfigurarBackupExecute();
    void alManutencaoExecute();
    void alImportarDeOutroBancoDadosExecute();
    void alImportarBalanceteExecute();
    void alAjudaExecute();
    void alFaleConoscoExecute();
    void alSuporteRemotoExecute();
    void alSobreExecute();
    void alDiopsSlateExecute();

    // The navigation pane as wide as the longest caption of the quarter's tree (at most a
    // third of the window): no section's name is cut.
    void ajustarLarguraNavegacao();

    QMap<QString, QAction *> m_acoes;
    QStringList m_viewsPorNome;
    QMenu *m_menuBackup = nullptr;
    std::vector<std::unique_ptr<TZQTreeNode>> m_nosMenu;
    TKVResourceManager m_imagensTree;
    bool m_mostrado = false;
    // The first activation waits for the first paint (or for the window to be exposed).
    bool m_ativacaoPendente = false;
    bool m_pintada = false;
    std::function<void()> m_antesDaAtivacao;
    // The window's width the tool bar's style was last chosen for.
    int m_larguraDaBarraMedida = -1;
    bool m_saindo = false;
    // The database and quarter sequences; after m_zqMain, which it uses.
    std::unique_ptr<TDiopsMainSessao> m_sessao;
    // Header bar.
    QLineEdit *m_edtRegistroANS = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtCNPJ = nullptr;
    QLineEdit *m_edtCompetencia = nullptr;
    QLineEdit *m_edtNormativa = nullptr;
    QLabel *m_imgLogo = nullptr;
    // Navigation pane.
    QLabel *m_lblGrupo = nullptr;
    QLineEdit *m_edtPesquisa = nullptr;
    QToolButton *m_btnBuscar = nullptr;
    QToolButton *m_btnFullExpand = nullptr;
    QToolButton *m_btnCollapsed = nullptr;
    QTreeWidget *m_treeView = nullptr;
    // Centre: the panel shown while a quarter is loaded, its header line and the
    // container where views are docked.
    QSplitter *m_pnlCentral = nullptr;
    QWidget *m_pnlConteudo = nullptr;
    QLabel *m_imgTitulo = nullptr;
    QLabel *m_lblTitulo = nullptr;
    QLabel *m_statusPanel1 = nullptr;
    QLabel *m_statusPanel2 = nullptr;
};
