#include "entities/model/entities_services.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_database_lock.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/zq_frm_pagina_aviso.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/shell_services.h"
#include "database/foltra_db_update.h"
#include "database/shell_database_services.h"
#include "database/foltra_model_dados.h"
#include "database/kv_backup.h"
#include "database/zq_backup_lib.h"
#include "shell/ui/main/diops_main_view.h"
#include "shell/core/kv_instance_manager.h"
#include "shell/ui/main/zq_main.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QScrollBar>
#include <QTreeWidget>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <future>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace main_window_test {

namespace {

using namespace diops::test;
using namespace Qt::StringLiterals;

// What the stand-in of the selection dialog does when it runs.
struct SelecaoScript {
    // Counted up by each run of the dialog, so a test that starts the window twice sets it back to
    // 0 in between.
    int calls = 0;
    // The FFrmNovo property as the caller had set it when the dialog ran. It is copied here
    // because the test has no access to the dialog object itself.
    QString frmNovo;
    // Cancel is the default: a test that scripts nothing gets a dialog that is counted, changes no
    // data and is cancelled.
    int result = KVModalResult::mrCancel;
    // Handed to the caller as the FExcluiuAtual property, so that a cancelled dialog can still
    // report that the current quarter was deleted.
    bool excluiuAtual = false;
    // When set, the dialog makes this operator and quarter current (row and options).
    QString operadora;
    // Four digits of year and two of quarter: 202301 appears in the header as 2023/01.
    QString trimestre;
    QString modalidade = QStringLiteral("MEGRP");
    QString segmentacao;
    // When set, a real dialog opens and closes first, as the selection window does.
    bool abreJanela = false;
};
// Global because the registry builds the dialog through a factory without captures, which leaves
// the test no other way to reach it. SetUp assigns a fresh value before each test.
SelecaoScript g_selecao;

// The stand-in makes the operator and quarter current and closes by OK.
void Selecionar(const QString &operadora, const QString &trimestre)
{
    // Only these three fields change; modality, segmentation and the call count stay as they were.
    g_selecao.result = KVModalResult::mrOk;
    g_selecao.operadora = operadora;
    g_selecao.trimestre = trimestre;
}

// The same for an administrator of benefits.
void SelecionarAdministradora(const QString &operadora, const QString &trimestre)
{
    Selecionar(operadora, trimestre);
    // For this modality and segmentation the window refuses Intercâmbio Eventual, which gives the
    // tests a section that ends in a notice page.
    g_selecao.modalidade = QStringLiteral("ADMIN");
    g_selecao.segmentacao = QStringLiteral("ADMBF");
}

// Overrides exec() so that no modal loop waits for a user: it changes the database and the
// application variables as g_selecao says, then returns the scripted result to the window.
class TSelecaoStandIn : public QDialog {
public:
    int exec() override
    {
        ++g_selecao.calls;
        if (g_selecao.abreJanela) {
            QDialog janela;
            // Queued before the loop starts and run inside it, so a real dialog opens and closes
            // again without a user.
            QTimer::singleShot(0, &janela, &QDialog::accept);
            janela.QDialog::exec();
        }
        g_selecao.frmNovo = property("FFrmNovo").toString();
        // Without an operator no table and no variable is touched. The result is independent of
        // this, so a test can also script a cancel after changes.
        if (!g_selecao.operadora.isEmpty()) {
            TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection();
            auto existe = KVData::CreateQuery(
                QStringLiteral("select count(*) from operadora where id_operadora = :o and id_trimestre = :t"));
            existe->SetParam(QStringLiteral("o"), g_selecao.operadora);
            existe->SetParam(QStringLiteral("t"), g_selecao.trimestre);
            existe->Open(QStringLiteral("procurar a operadora do trimestre"));
            // Inserted only if this operator has no row for the quarter, so selecting the same
            // pair again adds no second row and leaves existing data alone.
            if (existe->FieldValue(0).toInt() == 0) {
                auto ins = KVData::CreateQuery(QStringLiteral(
                    "insert into operadora (id_operadora, id_trimestre, nome, cpf_cnpj, id_modalidade, id_segmentacao) "
                    "values (:o, :t, :n, :c, :m, :s)"));
                ins->SetParam(QStringLiteral("o"), g_selecao.operadora);
                ins->SetParam(QStringLiteral("t"), g_selecao.trimestre);
                ins->SetParam(QStringLiteral("n"), QStringLiteral("OPERADORA DE TESTE S.A."));
                // Stored as bare digits; the header shows them as 11.222.333/0001-81.
                ins->SetParam(QStringLiteral("c"), QStringLiteral("11222333000181"));
                ins->SetParam(QStringLiteral("m"), g_selecao.modalidade);
                ins->SetParam(QStringLiteral("s"), g_selecao.segmentacao);
                ins->ExecSQL(QStringLiteral("incluir a operadora do trimestre"));
            }
            // The stored choice is a single row with opcaoid 1. The old row has to go first, or
            // the insert would leave two choices or collide with it.
            Exec(conn, {QStringLiteral("delete from opcao")});
            auto opcao = KVData::CreateQuery(
                QStringLiteral("insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, :o, :t)"));
            opcao->SetParam(QStringLiteral("o"), g_selecao.operadora);
            opcao->SetParam(QStringLiteral("t"), g_selecao.trimestre);
            opcao->ExecSQL(QStringLiteral("gravar a seleção nas opções"));
            // The variables have to name the same pair as the row just written, since both
            // describe the current quarter.
            TKVApplication::GetInstance()->SetVar(QStringLiteral("id_operadora"), g_selecao.operadora);
            TKVApplication::GetInstance()->SetVar(QStringLiteral("id_trimestre"), g_selecao.trimestre);
        }
        // Set whatever the result is, because the caller has to learn of a deletion after a cancel
        // too.
        setProperty("FExcluiuAtual", g_selecao.excluiuAtual);
        return g_selecao.result;
    }
};

// Looks through the whole history, since one action can show several messages. The caption has to
// match exactly while the text need only contain the given part; when that part is left out, the
// caption alone decides.
bool hasShown(const TKVScriptedUserInterface &ui, const QString &caption, const QString &textPart = QString())
{
    for (const auto &s : ui.History())
        if (s.caption == caption && s.text.contains(textPart))
            return true;
    return false;
}

// A connection that is not there counts as closed, so this can be asked at any moment of a start,
// even before the first database is opened.
bool defaultConnected()
{
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default"));
    return conn && conn->Connected();
}

// Application object, registries, user interface and default connection are shared by the whole
// process. SetUp therefore puts each into a known state and TearDown takes it back, so that no
// test depends on the one before it.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto ui = std::make_unique<TKVScriptedUserInterface>();
        // Install takes the ownership, so the pointer has to be taken first. It is valid until
        // TearDown puts the previous interface back.
        m_ui = ui.get();
        m_previous = KVUserInterface::Install(std::move(ui));
        TKVApplication *app = TKVApplication::GetInstance();
        // Variables left by an earlier test, such as the operator or the database name, would
        // otherwise steer this start.
        app->ResetVariablesForTests();
        app->SetProductName(QStringLiteral("DIOPS"));
        app->SetProductKey(QStringLiteral("foltra"));
        // Sends the ini file and the default database to the temporary folder, so that no test
        // reads or writes those of a real installation.
        TZQMain::SetPastaPrograma(m_folder.path());
        // An empty list stands for a command line without arguments. That differs from having no
        // list set at all, which is what TearDown goes back to with nullopt.
        TZQMain::SetParametros(QStringList());
        g_selecao = SelecaoScript();
        KVViewRegistry::RegisterClass(DiopsViews::TZQFrmSelOperadoraCompetencia,
                                      [] { return static_cast<QWidget *>(new TSelecaoStandIn); });
        // Quarter creation belongs to a later library: a stand-in records the call.
        m_coberturas = 0;
        // The function captures the fixture, so TearDown has to unregister it before this object
        // is destroyed.
        KVServiceRegistry::Register(EntitiesServices::CriarCoberturaAssistencial,
                                    [this](const QString &, const QString &) { ++m_coberturas; });
    }
    void TearDown() override
    {
        // The window goes first, while the connection, the registries and the user interface it
        // may still use are there.
        m_window.reset();
        KVViewRegistry::UnRegisterClass(DiopsViews::TZQFrmSelOperadoraCompetencia);
        KVServiceRegistry::Unregister(EntitiesServices::CriarCoberturaAssistencial);
        // Removed from the list and not merely closed, so that the next test begins without any
        // default connection.
        TKVDBConnection::GetInstance()->DeleteConnection(QStringLiteral("default"));
        TZQMain::SetPastaPrograma(QString());
        TZQMain::SetParametros(std::nullopt);
        KVUserInterface::Install(std::move(m_previous));
    }
    // Creates the main window and runs its first show and activation.
    TMainView &start(const QStringList &parametros = QStringList())
    {
        // The parameters must be in place before the window runs. Show and activation are then
        // called by hand in their natural order, so no window has to appear and no event loop has
        // to run.
        TZQMain::SetParametros(parametros);
        // The new window is built before the assignment destroys the one held so far. A test that
        // starts twice therefore resets m_window first, so that two windows never exist together.
        m_window = std::make_unique<TMainView>();
        m_window->FormShow();
        m_window->FormActivate();
        return *m_window;
    }
    bool enabled(const char *action) const { return m_window->Acao(QString::fromLatin1(action))->isEnabled(); }
    // The file a start without arguments creates, and the name it writes into the ini file.
    QString dbPath() const { return m_folder.file(QStringLiteral("foltra.foltrad")); }

    TempFolder m_folder;
    int m_coberturas = 0;
    TKVScriptedUserInterface *m_ui = nullptr;
    std::unique_ptr<IKVUserInterface> m_previous;
    std::unique_ptr<TMainView> m_window;
};

// With no ini file, no database and no argument, the start has to create both files. As the new
// database holds no operator, it must then explain this and open the selection dialog, which
// cancels by default.
TEST_F(MainWindow, FirstStartInAnEmptyFolderCreatesIniAndDatabaseAndOpensTheSelection)
{
    TMainView &w = start();
    const QString ini = m_folder.file(QStringLiteral("foltra.ini"));
    ASSERT_TRUE(QFileInfo::exists(ini));
    // The full path is stored, under the key Database of the group of the same name.
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Database/Database")).toString(), dbPath());
    ASSERT_TRUE(QFileInfo::exists(dbPath()));
    EXPECT_TRUE(w.m_primeiroAcesso);
    EXPECT_TRUE(defaultConnected());
    EXPECT_TRUE(
        hasShown(*m_ui,
                 QStringLiteral("Atenção"),
                 QStringLiteral("Não existe nenhuma Operadora/Trimestre cadastrados para este banco de dados.")));
    EXPECT_EQ(g_selecao.calls, 1);
    EXPECT_EQ(g_selecao.frmNovo, QStringLiteral("TFrmNovaCompetencia"));
    // Selection cancelled: database open, no quarter.
    EXPECT_TRUE(enabled("alFechar"));
    EXPECT_TRUE(enabled("alSelecionarPeriodo"));
    EXPECT_FALSE(enabled("actValidaFinanceiro"));
    // isHidden() reports an explicit hide, so it means something although the window was never
    // shown; isVisible() would be false either way.
    EXPECT_TRUE(Child<QSplitter>(w, u"pnlCentral"_s)->isHidden());
    EXPECT_EQ(Child<QLabel>(w, u"StatusPanel2"_s)->text(), dbPath());
    // The updater ran: the database is at the program's schema version.
    EXPECT_EQ(
        Scalar(TKVDBConnection::GetInstance()->GetConnection(), QStringLiteral("select trim(version) from dbinfo")),
        TFOLTRADBUpdate::CurrentVersion());
}

// A first start beside a database (as an installation leaves it) that opens none, the
// command line naming a file of another kind: the show only reads; the first activation
// writes the ini file as the show did, naming the default database, then refuses the file.
TEST_F(MainWindow, AFirstStartsIniFileIsWrittenByItsFirstActivation)
{
    // This run only produces the database. Window, connection and ini file are then removed, which
    // leaves the folder as an installation does.
    start();
    m_window.reset();
    CloseDefault();
    const QString ini = m_folder.file(QStringLiteral("foltra.ini"));
    ASSERT_TRUE(QFile::remove(ini));
    // The first run has shown messages of its own, and the checks below search the whole history.
    m_ui->ClearHistory();
    TZQMain::SetParametros(QStringList{m_folder.file(QStringLiteral("banco.txt"))});
    // Built by hand and not by start(), because the state between show and activation has to be
    // looked at.
    m_window = std::make_unique<TMainView>();
    m_window->FormShow();
    EXPECT_TRUE(m_window->m_primeiroAcesso);
    EXPECT_FALSE(QFileInfo::exists(ini));
    m_window->FormActivate();
    ASSERT_TRUE(QFileInfo::exists(ini));
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Database/Database")).toString(), dbPath());
    EXPECT_TRUE(hasShown(*m_ui, QStringLiteral("Banco de Dados inválido")));
    EXPECT_FALSE(hasShown(*m_ui, QStringLiteral("Erro")));
    EXPECT_FALSE(defaultConnected());
}

// Shown as the program shows it: the window is drawn, the work before the activation runs
// once, then the activation opens the database; a later show runs neither again.
TEST_F(MainWindow, ShownTheFirstActivationFollowsTheFirstPaintAfterTheWorkBeforeIt)
{
    // start() would call the handlers directly. Here Qt itself must deliver show, paint and
    // activation, because their order is what is tested.
    TZQMain::SetParametros(QStringList());
    m_window = std::make_unique<TMainView>();
    TMainView &w = *m_window;
    struct TContaPinturas : QObject {
        int pinturas = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // The comparison adds 1 for a paint event and 0 for any other. Returning false lets
            // each event go on to the window.
            pinturas += e->type() == QEvent::Paint;
            return false;
        }
    } conta;
    w.installEventFilter(&conta);
    int antes = 0;
    int pinturasAntes = 0;
    // These two begin with the opposite of what is expected, so the checks below fail if the
    // callback never ran.
    bool ativadaAntes = true;
    bool conectadaAntes = true;
    // The callback only takes a snapshot: how often the window was painted by then, and whether
    // activation or connection had already happened.
    w.AntesDaPrimeiraAtivacao([&] {
        ++antes;
        pinturasAntes = conta.pinturas;
        ativadaAntes = w.m_started;
        conectadaAntes = defaultConnected();
    });
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 800);
    w.show();
    // Bounded only so that a fault ends the test instead of hanging it.
    for (int i = 0; i < 1000 && !w.m_started; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(w.m_started);
    EXPECT_EQ(antes, 1);
    EXPECT_GE(pinturasAntes, 1);
    EXPECT_FALSE(ativadaAntes);
    EXPECT_FALSE(conectadaAntes);
    EXPECT_TRUE(defaultConnected());
    EXPECT_EQ(g_selecao.calls, 1);

    w.hide();
    w.show();
    // Gives work queued by the second show the chance to run; without these rounds the unchanged
    // counts would prove little.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(g_selecao.calls, 1);
}

TEST_F(MainWindow, StatusBarShowsTheDatabasePathWithItsOwnCase)
{
    TMainView &w = start();
    const QString nome = QStringLiteral("/Dados/Operadora 419761/Foltra.FOLTRAD");
    // Called directly with a name that need not exist, since only the text matters. Capitals and
    // the blank have to arrive in the status bar unchanged.
    TZQMainUI(&w).MostrarBancoDados(nome);
    EXPECT_EQ(Child<QLabel>(w, u"StatusPanel2"_s)->text(), nome);
}

TEST_F(MainWindow, StartAfterARestoreKilledDuringTheSwapOpensTheSameDatabase)
{
    start();
    m_window.reset();
    CloseDefault();
    // Read after the close and kept for the last check: the restart has to bring back exactly
    // these rows.
    const auto rows = DumpTables(dbPath());
    // The kill came while the database stood aside, with the expansion beside it.
    ASSERT_TRUE(QFile::rename(dbPath(), TKVBackup::PrefixoAnterior(dbPath()) + QStringLiteral("folAb12Cd.tmp")));
    // Both names come from the prefix functions of TKVBackup, so the leftovers follow its own
    // naming and only the tails are made up.
    QFile leftover(TKVBackup::PrefixoRestauracao(dbPath()) + QStringLiteral("folQw34Er.tmp"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write(QByteArray(65536, 'x'));
    leftover.close();

    m_ui->ClearHistory();
    start();
    EXPECT_FALSE(hasShown(*m_ui, QStringLiteral("Atenção"), QStringLiteral("não foi encontrado")));
    EXPECT_TRUE(defaultConnected());
    // An equal path is not enough, as a new empty database would have it too. The rows are
    // therefore compared at the end.
    EXPECT_EQ(TKVDBConnection::GetInstance()->GetConnection()->Database, dbPath());
    // Nothing left of the restore; the open database's own lock file is there while it is open.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QFileInfo(KVDatabaseLock::LockFileName(dbPath())).fileName(),
                           QStringLiteral("foltra.foltrad"),
                           QStringLiteral("foltra.ini")}));
    // Window and connection have to let go of the file before it is dumped for the comparison.
    m_window.reset();
    CloseDefault();
    EXPECT_EQ(DumpTables(dbPath()), rows);
}

TEST_F(MainWindow, LoadingAQuarterFillsTheHeaderAndEnablesEverything)
{
    Selecionar(QStringLiteral("123456"), QStringLiteral("202301"));
    TMainView &w = start();
    // The header puts a dash before the last digit: 123456 becomes 12345-6.
    EXPECT_EQ(Child<QLineEdit>(w, u"edtRegistroANS"_s)->text(), QStringLiteral("12345-6"));
    EXPECT_EQ(Child<QLineEdit>(w, u"edtNome"_s)->text(), QStringLiteral("OPERADORA DE TESTE S.A."));
    EXPECT_EQ(Child<QLineEdit>(w, u"edtCNPJ"_s)->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(Child<QLineEdit>(w, u"edtCompetencia"_s)->text(), QStringLiteral("2023/01"));
    EXPECT_FALSE(Child<QSplitter>(w, u"pnlCentral"_s)->isHidden());
    for (const char *a : {"actValidaFinanceiro", "actOpcao", "alFazerBackup", "alFechar", "alRestaurarBackup"})
        EXPECT_TRUE(enabled(a)) << a;
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(QStringLiteral("nome_operadora")).toString(),
              QStringLiteral("OPERADORA DE TESTE S.A."));
    EXPECT_EQ(m_coberturas, 1);
    EXPECT_FALSE(hasShown(*m_ui, QStringLiteral("Erro")));
    EXPECT_EQ(
        Scalar(TKVDBConnection::GetInstance()->GetConnection(), QStringLiteral("select count(*) from backupconfig")),
        QStringLiteral("1"));
    // A restart goes straight to the stored quarter.
    m_window.reset();
    // Back to 0, so that a call made by the second start cannot be mistaken for the one made by
    // the first.
    g_selecao.calls = 0;
    start();
    EXPECT_EQ(g_selecao.calls, 0);
    EXPECT_EQ(Child<QLineEdit>(*m_window, u"edtRegistroANS"_s)->text(), QStringLiteral("12345-6"));
}

// The tree of a quarter in a window of 1280 x 800: every caption whole, the pane at most a
// third of the window.
void EveryCaptionWhole(TMainView &w)
{
    // Any state such as maximised is taken away first, or the size asked for next might not be the
    // one the window gets.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 800);
    // The tree is filled at the final size. The show and one round of events then let the layout
    // settle before widths are measured.
    w.CarregarMenu();
    w.show();
    QCoreApplication::processEvents();
    auto *tree = Child<QTreeWidget>(w, u"TreeView"_s);
    // An empty tree would pass the width check without showing anything.
    ASSERT_GT(tree->topLevelItemCount(), 0);
    // The cast is needed because QTreeView declares this method protected, while it is public in
    // QAbstractItemView. The visible area has to be at least as wide as the widest item.
    EXPECT_GE(tree->viewport()->width(), static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0));
    // The tree's pane is the first part of the splitter. The division is between integers, so the
    // limit is 426 pixels.
    EXPECT_LE(Child<QSplitter>(w, u"pnlCentral"_s)->sizes().value(0), 1280 / 3);
}

TEST_F(MainWindow, TheNavigationPaneShowsEveryCaptionOfAQuarterFrom2016Whole)
{
    Selecionar(QStringLiteral("419761"), QStringLiteral("202604"));
    EveryCaptionWhole(start());
}

TEST_F(MainWindow, TheNavigationPaneShowsEveryCaptionOfAQuarterBefore2016Whole)
{
    // The last quarter before 2016, where the test above takes one long after that limit.
    Selecionar(QStringLiteral("419761"), QStringLiteral("201504"));
    EveryCaptionWhole(start());
}

TEST_F(MainWindow, SelectionCancelledAfterChangesLeavesTheWindowTruthful)
{
    Selecionar(QStringLiteral("123456"), QStringLiteral("202301"));
    TMainView &w = start();
    // The dialog made another quarter current and was then cancelled: the window shows it.
    g_selecao.result = KVModalResult::mrCancel;
    g_selecao.operadora = QStringLiteral("654321");
    w.Acao(QStringLiteral("alSelecionarPeriodo"))->trigger();
    EXPECT_EQ(Child<QLineEdit>(w, u"edtRegistroANS"_s)->text(), QStringLiteral("65432-1"));
    EXPECT_TRUE(w.Acao(QStringLiteral("actOpcao"))->isEnabled());
    // The current quarter was deleted and the dialog cancelled: open database, no quarter.
    g_selecao.operadora.clear();
    g_selecao.excluiuAtual = true;
    w.Acao(QStringLiteral("alSelecionarPeriodo"))->trigger();
    EXPECT_TRUE(Child<QSplitter>(w, u"pnlCentral"_s)->isHidden());
    EXPECT_FALSE(w.Acao(QStringLiteral("actOpcao"))->isEnabled());
    EXPECT_TRUE(w.Acao(QStringLiteral("alFechar"))->isEnabled());
    // The old operator must not stay in the header once no quarter is loaded.
    EXPECT_TRUE(Child<QLineEdit>(w, u"edtRegistroANS"_s)->text().isEmpty());
}

// Searches all levels for the exact caption and gives the first match, or null when the tree does
// not list it. The second result is used on purpose to prove that a filter hides a section.
QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text)
{
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.constFirst();
}

// The page docked in the content area now.
QWidget *docked(TMainView &w)
{
    // Pages that were replaced can still be children of the content area, so only one that is not
    // hidden counts. Null means that the panel is empty. The test for hidden works even if the
    // window itself is not on screen.
    QWidget *shown = nullptr;
    for (auto *child : Child<QWidget>(w, u"pnlConteudo"_s)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            shown = child;
    return shown;
}

TEST_F(MainWindow, TreeClicksDockTheSectionOrExplainWhyNot)
{
    // An administrator of benefits in this quarter gets a tree that holds all three outcomes
    // below: a group, a refused section and an available one.
    SelecionarAdministradora(QStringLiteral("123456"), QStringLiteral("201604"));
    TMainView &w = start();
    ASSERT_GT(Child<QTreeWidget>(w, u"TreeView"_s)->topLevelItemCount(), 0);

    struct Case {
        QString node;
        QString title;
        QString notice; // text of the notice page docked
    } cases[] = {
        // clang-format off
        // A group: the start page (missing here, so the notice says so).
        {QStringLiteral("XML Cadastral"), QStringLiteral(" XML Cadastral"), QStringLiteral("TZQFrmPaginaInicial")},
        // Refused for a benefit administrator.
        {QStringLiteral("Intercâmbio Eventual"), QStringLiteral(" Intercâmbio Eventual"),
         QStringLiteral(
             "Intercâmbio Eventual - Este quadro não deve ser preenchido por Administradoras de Benefícios")},
        // Available, but its window belongs to a library not linked in.
        {QStringLiteral("Contraprestações a Repassar"), QString(), QStringLiteral("Não foi possível mostrar a View")},
        // clang-format on
    };
    for (const Case &c : cases) {
        QTreeWidgetItem *item = findItem(Child<QTreeWidget>(w, u"TreeView"_s), c.node);
        ASSERT_NE(item, nullptr) << c.node.toStdString();
        // AbrirQuadro works on the current item, so the item has to be made current first.
        // Together the two calls stand for a click.
        Child<QTreeWidget>(w, u"TreeView"_s)->setCurrentItem(item);
        w.AbrirQuadro();
        // A case without a title leaves the caption unchecked.
        if (!c.title.isEmpty()) {
            EXPECT_EQ(Child<QLabel>(w, u"lblTitulo"_s)->text(), c.title);
        }
        auto *aviso = qobject_cast<TZQFrmPaginaAviso *>(docked(w));
        ASSERT_NE(aviso, nullptr) << c.node.toStdString();
        EXPECT_TRUE(aviso->aviso().contains(c.notice)) << aviso->aviso().toStdString();
        // Whatever the outcome was, tree and content area must be usable for the next click.
        EXPECT_TRUE(Child<QSplitter>(w, u"pnlCentral"_s)->isEnabled());
    }

    // Searching keeps only matching sections and never piles up node records.
    const int full = w.NosMenuCount();
    // The filter ignores case and accepts part of a caption: pesl finds Segregação PESL and drops
    // XML Cadastral.
    Child<QLineEdit>(w, u"edtPesquisa"_s)->setText(QStringLiteral("pesl"));
    EXPECT_EQ(findItem(Child<QTreeWidget>(w, u"TreeView"_s), QStringLiteral("XML Cadastral")), nullptr);
    EXPECT_NE(findItem(Child<QTreeWidget>(w, u"TreeView"_s), QStringLiteral("Segregação PESL")), nullptr);
    const int filtered = w.NosMenuCount();
    // Going to pes and back refills the tree twice. If the records of earlier fills were kept, the
    // count would now be larger than filtered.
    Child<QLineEdit>(w, u"edtPesquisa"_s)->setText(QStringLiteral("pes"));
    Child<QLineEdit>(w, u"edtPesquisa"_s)->setText(QStringLiteral("pesl"));
    EXPECT_EQ(w.NosMenuCount(), filtered);
    Child<QLineEdit>(w, u"edtPesquisa"_s)->clear();
    EXPECT_EQ(w.NosMenuCount(), full);
    EXPECT_NE(findItem(Child<QTreeWidget>(w, u"TreeView"_s), QStringLiteral("XML Cadastral")), nullptr);
}

TEST_F(MainWindow, TheSearchBoxOffersItsClearButtonOnceItHoldsText)
{
    Selecionar(QStringLiteral("123456"), QStringLiteral("202301"));
    TMainView &w = start();
    auto *busca = Child<QLineEdit>(w, u"edtPesquisa"_s);
    // The tree reacts to the change of text itself; no key or button is needed to start the
    // search.
    busca->setText(QStringLiteral("pesl"));
    EXPECT_TRUE(busca->isClearButtonEnabled());
    EXPECT_EQ(findItem(Child<QTreeWidget>(w, u"TreeView"_s), QStringLiteral("XML Cadastral")), nullptr);
    // Its button empties the box and brings the whole tree back.
    auto *limpar = busca->findChild<QToolButton *>();
    ASSERT_NE(limpar, nullptr);
    limpar->click();
    EXPECT_TRUE(busca->text().isEmpty());
    EXPECT_NE(findItem(Child<QTreeWidget>(w, u"TreeView"_s), QStringLiteral("XML Cadastral")), nullptr);
}

TEST_F(MainWindow, ASectionThatFailsToOpenLeavesThePanelEmptyAndSaysWhatFailed)
{
    SelecionarAdministradora(QStringLiteral("123456"), QStringLiteral("201604"));
    TMainView &w = start();
    auto *tree = Child<QTreeWidget>(w, u"TreeView"_s);
    const QString secao = QStringLiteral("Contraprestações a Repassar");

    struct Case {
        const char *name;
        // A factory that throws stands for a section window whose construction fails.
        KVViewRegistry::Factory factory;
        // The three cases throw the program's own exception, a standard one and an int. The last
        // carries no text, so a fixed sentence has to take its place.
        QString technical;
    } cases[] = {
        // clang-format off
        {"the program's error",
         []() -> QWidget * { throw EKVError(QStringLiteral("Tabela ou campo desconhecido: a.b")); },
         QStringLiteral("Tabela ou campo desconhecido: a.b")},
        {"a library's error", []() -> QWidget * { throw std::runtime_error("falha ao ler o arquivo"); },
         QStringLiteral("falha ao ler o arquivo")},
        {"anything else", []() -> QWidget * { throw 42; }, QStringLiteral("Erro desconhecido.")},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Something docked before the click.
        tree->setCurrentItem(findItem(tree, QStringLiteral("XML Cadastral")));
        w.AbrirQuadro();
        ASSERT_NE(docked(w), nullptr);
        // Exactly one message is allowed for the failing click, so the count has to begin at zero.
        m_ui->ClearHistory();

        // Registered around this one click, as the next case brings another factory for the same
        // name.
        KVViewRegistry::RegisterClass(DiopsViews::TFrmContraprestacaoRepassarView, c.factory);
        QTreeWidgetItem *item = findItem(tree, secao);
        ASSERT_NE(item, nullptr);
        tree->setCurrentItem(item);
        // Emitted by hand to take the path of a mouse click, where the failure has to become a
        // message, while other tests call AbrirQuadro directly.
        Q_EMIT tree->itemClicked(item, 0);
        KVViewRegistry::UnRegisterClass(DiopsViews::TFrmContraprestacaoRepassarView);

        EXPECT_EQ(docked(w), nullptr);
        ASSERT_EQ(m_ui->History().size(), 1u);
        EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Erro"));
        // The section's name is filled in before the technical text is appended, so a percent sign
        // in that text could not be taken for a placeholder.
        EXPECT_EQ(m_ui->History().back().text,
                  QStringLiteral("Não foi possível abrir \"%1\".\r\n\r\n").arg(secao) + c.technical);
        EXPECT_TRUE(Child<QSplitter>(w, u"pnlCentral"_s)->isEnabled());
    }
}

TEST_F(MainWindow, OtherWindowsOpenASectionByItsWindowAsTheTreeDoes)
{
    SelecionarAdministradora(QStringLiteral("123456"), QStringLiteral("201604"));
    TMainView &w = start();
    // No test code registers this service; the main window offers it to the other windows when it
    // starts.
    ASSERT_TRUE(KVServiceRegistry::IsRegistered(ShellServices::AbrirQuadro));
    // Takes window names in order of preference and the key of a row. It answers false when the
    // tree lists none of the names, as the next check shows.
    const auto abrir = KVServiceRegistry::Get(ShellServices::AbrirQuadro);
    EXPECT_FALSE(abrir({QStringLiteral("TJanelaQueNaoExiste")}, QString()));
    // The first name the tree lists wins; the node is selected and opened as by a click.
    ASSERT_TRUE(abrir({QStringLiteral("TJanelaQueNaoExiste"), QString(DiopsViews::TFrmIntercambioEventualView)},
                      QStringLiteral("1")));
    ASSERT_NE(Child<QTreeWidget>(w, u"TreeView"_s)->currentItem(), nullptr);
    EXPECT_EQ(Child<QTreeWidget>(w, u"TreeView"_s)->currentItem()->text(0), QStringLiteral("Intercâmbio Eventual"));
    EXPECT_EQ(Child<QLabel>(w, u"lblTitulo"_s)->text(), QStringLiteral(" Intercâmbio Eventual"));
    // A refused section counts as opened for the caller: the service answered true, and the notice
    // page explains the refusal to the user.
    auto *aviso = qobject_cast<TZQFrmPaginaAviso *>(docked(w));
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->aviso().contains(QStringLiteral("Este quadro não deve ser preenchido")))
        << aviso->aviso().toStdString();
}

TEST_F(MainWindow, AfterFazerBackupTheSectionTheUserWasInStaysInView)
{
    SelecionarAdministradora(QStringLiteral("123456"), QStringLiteral("201604"));
    TMainView &w = start();
    const auto abrir = KVServiceRegistry::Get(ShellServices::AbrirQuadro);
    ASSERT_TRUE(abrir({QString(DiopsViews::TFrmIntercambioEventualView)}, QString()));
    // The user closed the first branch and scrolled the tree elsewhere.
    auto *arvore = Child<QTreeWidget>(w, u"TreeView"_s);
    ASSERT_GT(arvore->topLevelItemCount(), 1);
    // Only a branch with children can be closed, so the second one is taken if the first has none.
    // It is remembered by caption and not by pointer, because the tree may be filled anew when the
    // database is opened again.
    const QString fechado = arvore->topLevelItem(0)->childCount() > 0 ? arvore->topLevelItem(0)->text(0)
                                                                      : arvore->topLevelItem(1)->text(0);
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        if (arvore->topLevelItem(i)->text(0) == fechado)
            arvore->topLevelItem(i)->setExpanded(false);
    // At this height the tree cannot show all its rows, which is what makes a scroll position
    // worth restoring.
    w.resize(w.width(), 300);
    QCoreApplication::processEvents();
    // Carries out a pending layout now; the scroll bar's maximum could otherwise still be that of
    // the taller window.
    arvore->doItemsLayout();
    ASSERT_GT(arvore->verticalScrollBar()->maximum(), 2) << "the tree does not scroll at this size";
    // Somewhere in the middle, so that neither a jump to the top nor one to the end gives the same
    // value. The assertion above keeps it from being 0: with a maximum of 3 it is 1.
    const int rolagem = arvore->verticalScrollBar()->maximum() / 2;
    arvore->verticalScrollBar()->setValue(rolagem);
    // The wizard as a backup that went well (the backup closes the database).
    const auto assistente = KVServiceRegistry::IsRegistered(ShellDatabaseServices::MostrarGerarBackup)
                                ? KVServiceRegistry::Get(ShellDatabaseServices::MostrarGerarBackup)
                                : std::function<int()>();
    KVServiceRegistry::Register(ShellDatabaseServices::MostrarGerarBackup, [] {
        CloseDefault();
        return int(KVModalResult::mrOk);
    });
    w.Acao(QStringLiteral("alFazerBackup"))->trigger();
    if (assistente)
        KVServiceRegistry::Register(ShellDatabaseServices::MostrarGerarBackup, assistente);
    else
        KVServiceRegistry::Unregister(ShellDatabaseServices::MostrarGerarBackup);
    EXPECT_TRUE(defaultConnected());
    ASSERT_NE(Child<QTreeWidget>(w, u"TreeView"_s)->currentItem(), nullptr);
    EXPECT_EQ(Child<QTreeWidget>(w, u"TreeView"_s)->currentItem()->text(0), QStringLiteral("Intercâmbio Eventual"));
    EXPECT_EQ(Child<QLabel>(w, u"lblTitulo"_s)->text(), QStringLiteral(" Intercâmbio Eventual"));
    EXPECT_NE(docked(w), nullptr);
    // The tree as it was left: the same branch closed, the same rows in view.
    arvore = Child<QTreeWidget>(w, u"TreeView"_s);
    // Every branch with children has to be open except the one closed before the backup. Those
    // without children have no such state to compare.
    for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
        if (arvore->topLevelItem(i)->childCount() > 0) {
            EXPECT_EQ(arvore->topLevelItem(i)->isExpanded(), arvore->topLevelItem(i)->text(0) != fechado)
                << arvore->topLevelItem(i)->text(0).toStdString();
        }
    }
    EXPECT_EQ(arvore->verticalScrollBar()->value(), rolagem);
}

// A section window that lists its rows by key: records the keys it is asked to select.
class TSecaoComChave : public TKVfrmForm {
public:
    // The keys go into a list owned by the test, because the window is created through the
    // registry and the test never holds it.
    explicit TSecaoComChave(QStringList &pedidas) : m_pedidas(pedidas) {}
    bool SelecionarLinha(const QString &chave) override
    {
        m_pedidas << chave;
        // Any key is accepted, as there are no rows here to search.
        return true;
    }

private:
    QStringList &m_pedidas;
};

TEST_F(MainWindow, ASectionOpenedWithARowsKeyIsAskedToSelectThatRow)
{
    QStringList pedidas;
    KVViewRegistry::RegisterClass(DiopsViews::TFrmBalanceteTrimestralView,
                                  [&pedidas] { return static_cast<QWidget *>(new TSecaoComChave(pedidas)); });
    // The factory refers to a local variable of this test, so it must not stay registered after
    // the test ends. The guard also covers the early return of a failed assertion.
    const auto remover = qScopeGuard([] { KVViewRegistry::UnRegisterClass(DiopsViews::TFrmBalanceteTrimestralView); });
    Selecionar(QStringLiteral("123456"), QStringLiteral("201604"));
    TMainView &w = start();
    const auto abrir = KVServiceRegistry::Get(ShellServices::AbrirQuadro);
    const QStringList balancete{QString(DiopsViews::TFrmBalanceteTrimestralView)};

    ASSERT_TRUE(abrir(balancete, QStringLiteral("121111011")));
    // The cast proves that the page docked is the one made by the factory and not a notice page.
    EXPECT_NE(dynamic_cast<TSecaoComChave *>(docked(w)), nullptr);
    EXPECT_EQ(Child<QLabel>(w, u"lblTitulo"_s)->text(), QStringLiteral(" Balancete Trimestral"));
    EXPECT_EQ(pedidas, QStringList{QStringLiteral("121111011")});
    // Without a key the window opens as before, asked for no row.
    ASSERT_TRUE(abrir(balancete, QString()));
    EXPECT_NE(dynamic_cast<TSecaoComChave *>(docked(w)), nullptr);
    EXPECT_EQ(pedidas, QStringList{QStringLiteral("121111011")});
}

// Pumps the event loop whenever long work asks to, as the widget interface does.
class TPumpingUserInterface : public TKVScriptedUserInterface {
public:
    // This lets a key that is already queued be handled in the middle of a refill, so the refill
    // can be entered again before it has finished.
    void ProcessMessages() override { QCoreApplication::processEvents(); }
};

TEST_F(MainWindow, AKeyTypedWhileTheTreeIsRefilledLeavesItemsOnLiveRecords)
{
    Selecionar(QStringLiteral("123456"), QStringLiteral("202104"));
    TMainView &w = start();
    ASSERT_GT(Child<QTreeWidget>(w, u"TreeView"_s)->topLevelItemCount(), 0);
    Child<QLineEdit>(w, u"edtPesquisa"_s)->setText(QStringLiteral("mod"));
    // The number of records for the final text, used as reference. The assertion below makes sure
    // that m alone gives another number, or the last comparison could not tell the two trees
    // apart.
    const int soMod = w.NosMenuCount();
    Child<QLineEdit>(w, u"edtPesquisa"_s)->setText(QStringLiteral("m"));
    ASSERT_NE(w.NosMenuCount(), soMod);
    Child<QLineEdit>(w, u"edtPesquisa"_s)->clear();

    // A fast typist's next key is already queued when the first one refills the tree.
    std::unique_ptr<IKVUserInterface> scripted = KVUserInterface::Install(std::make_unique<TPumpingUserInterface>());
    // The interface that m_ui points to is held by scripted in the meantime. The guard puts it
    // back before TearDown runs, even after a failed assertion.
    const auto restore = qScopeGuard([&scripted] { KVUserInterface::Install(std::move(scripted)); });
    // Posting only queues the keys. They wait until events are processed, which can happen inside
    // the refill that the setText below sets off.
    QCoreApplication::postEvent(Child<QLineEdit>(w, u"edtPesquisa"_s),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_O, Qt::NoModifier, QStringLiteral("o")));
    QCoreApplication::postEvent(Child<QLineEdit>(w, u"edtPesquisa"_s),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d")));
    // The queued letters are added behind m, so wherever they are handled the box has to end at
    // mod.
    Child<QLineEdit>(w, u"edtPesquisa"_s)->setText(QStringLiteral("m"));
    // Handles any key that the refill itself has not taken up.
    QCoreApplication::processEvents();
    ASSERT_EQ(Child<QLineEdit>(w, u"edtPesquisa"_s)->text(), QStringLiteral("mod"));
    // The records kept are those of the tree shown: the items never point at freed ones.
    ASSERT_EQ(w.NosMenuCount(), soMod);
    QTreeWidgetItem *item = findItem(Child<QTreeWidget>(w, u"TreeView"_s),
                                     QStringLiteral("Modelo Padrão Capital em Riscos"));
    ASSERT_NE(item, nullptr);
    Child<QTreeWidget>(w, u"TreeView"_s)->setCurrentItem(item);
    // Opening the section uses the record behind the item, so it would fail or show a wrong group
    // if tree and records came from different fills.
    w.AbrirQuadro();
    EXPECT_EQ(Child<QLabel>(w, u"lblGrupo"_s)->text(), item->parent()->text(0));
    EXPECT_TRUE(Child<QSplitter>(w, u"pnlCentral"_s)->isEnabled());
}

TEST_F(MainWindow, CommandLineFileIsCheckedByItsExtension)
{
    struct Case {
        QString file;
        bool refused;
    } cases[] = {{QStringLiteral("/dados/banco.fdb"), true},
                 {QStringLiteral("/dados/banco"), true},
                 {QStringLiteral("/dados/BANCO.FOLTRAD"), false}};
    for (const Case &c : cases) {
        // The check is tried without a window: LerINI alone sets the error flag, the error text
        // and the variable with the database name. None of the paths has to exist, and the
        // extension is accepted in capitals.
        TZQMain main;
        main.LerINI({c.file});
        EXPECT_EQ(main.m_hasError, c.refused) << c.file.toStdString();
        const QString nome = TKVApplication::GetInstance()->GetVar(QStringLiteral("nome_banco_dados")).toString();
        if (c.refused) {
            EXPECT_EQ(main.m_erro,
                      QStringLiteral("O arquivo de banco de dados informado não é válido para o KELVORA DIOPS.\r\n\r\n"
                                     "Arquivo: ") +
                          c.file);
            // A refused name is not taken over; the variable names the default database instead.
            EXPECT_EQ(nome, dbPath());
        } else {
            EXPECT_EQ(nome, c.file);
        }
    }
}

TEST_F(MainWindow, CommandLineFileOfAnotherExtensionIsRefusedAtTheStart)
{
    // The refusal seen through a whole start: a message, no connection and no selection dialog.
    start({m_folder.file(QStringLiteral("outro.fdb"))});
    EXPECT_TRUE(hasShown(*m_ui,
                         QStringLiteral("Banco de Dados inválido"),
                         QStringLiteral("O arquivo de banco de dados informado não é válido")));
    EXPECT_FALSE(defaultConnected());
    EXPECT_EQ(g_selecao.calls, 0);
    for (const char *a : {"alFechar", "alSavarComo", "alRestaurarBackup", "actOpcao"})
        EXPECT_FALSE(enabled(a)) << a;
    // Opening another file has to remain possible, as it is the user's way out of this state.
    EXPECT_TRUE(enabled("alAbrir"));
    EXPECT_EQ(Child<QLabel>(*m_window, u"StatusPanel2"_s)->text(), QStringLiteral("Não selecionado"));
}

TEST_F(MainWindow, ForeignDatabaseIsRefusedAndLeftUntouched)
{
    struct Case {
        const char *name;
        QStringList prepare; // run on a template copy; empty: a bare database file
        bool bare;
        // A file without the product's tables and one with another program's key are refused. A
        // null key is accepted.
        bool accepted;
    } cases[] = {
        {"vazio.foltrad", {}, true, false},
        {"outro.foltrad", {QStringLiteral("update dbinfo set appkey = 'outro'")}, false, false},
        {"semchave.foltrad", {QStringLiteral("update dbinfo set appkey = null")}, false, true},
    };
    for (const Case &c : cases) {
        const QString file = m_folder.file(QString::fromLatin1(c.name));
        if (c.bare) {
            KVData::CreateDatabaseFile(file);
        } else {
            CreateDatabase(file, TDatabaseContent::Template);
            TKVConnection *conn = OpenAsDefault(file);
            Exec(conn, c.prepare);
            // Closed again so that the start below opens the file by itself.
            CloseDefault();
        }
        m_ui->ClearHistory();
        start({file});
        // The comparison works both ways: refused files must bring the message, and the accepted
        // one must not.
        EXPECT_EQ(hasShown(*m_ui, QStringLiteral("Banco inválido"), QStringLiteral("Banco: ") + file), !c.accepted)
            << c.name;
        // Connected either way; only an accepted file gets its operator loaded.
        EXPECT_TRUE(defaultConnected()) << c.name;
        EXPECT_EQ(enabled("alFechar"), c.accepted) << c.name;
        EXPECT_EQ(enabled("alSelecionarPeriodo"), c.accepted) << c.name;
        // Backup, restore and import would write into a file of another program.
        EXPECT_EQ(enabled("alRestaurarBackup"), c.accepted) << c.name;
        EXPECT_EQ(enabled("alImportarDeOutroBancoDados"), c.accepted) << c.name;
        EXPECT_TRUE(enabled("alAbrir")) << c.name;
        EXPECT_FALSE(enabled("actOpcao")) << c.name;
        if (c.bare) {
            // The updater would have created this table, so its absence shows that the refusal
            // came before any update of the file.
            EXPECT_FALSE(KVData::ExistTable(TKVDBConnection::GetInstance()->GetConnection(), QStringLiteral("DBINFO")));
        }
        // Window first and connection second, as in TearDown, so that the next file meets neither.
        m_window.reset();
        TKVDBConnection::GetInstance()->DeleteConnection(QStringLiteral("default"));
    }
}

TEST_F(MainWindow, SaveAsCopiesTheClosedDatabaseAndWorksInTheCopy)
{
    start();
    const QString copia = m_folder.file(QStringLiteral("copia.foltrad"));
    // Same file name in another folder: refused, nothing changes.
    m_ui->QueueFileName(m_folder.file(QStringLiteral("sub/foltra.foltrad")));
    m_window->Acao(QStringLiteral("alSavarComo"))->trigger();
    EXPECT_TRUE(hasShown(*m_ui, QStringLiteral("Erro"), QStringLiteral("Não é possível salvar o banco de dados")));
    EXPECT_TRUE(defaultConnected());

    // Given without an extension; the file expected from it is copia.foltrad.
    m_ui->QueueFileName(m_folder.file(QStringLiteral("copia")));
    m_window->Acao(QStringLiteral("alSavarComo"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(copia));
    // Variable, connection and ini file must all move to the copy. If one stayed behind, the
    // program would work in one file and name or reopen another.
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(QStringLiteral("nome_banco_dados")).toString(), copia);
    EXPECT_TRUE(defaultConnected());
    EXPECT_EQ(TKVDBConnection::GetInstance()->GetConnection()->Database, copia);
    EXPECT_TRUE(enabled("alFechar"));
    EXPECT_EQ(QSettings(m_folder.file(QStringLiteral("foltra.ini")), QSettings::IniFormat)
                  .value(QStringLiteral("Database/Database"))
                  .toString(),
              copia);
    // A comparison of all dumped tables, which shows that the copy is complete and that the source
    // still has its rows.
    EXPECT_EQ(DumpTables(copia), DumpTables(dbPath()));
}

namespace {
// Counts the operator rows through a dump of the file. A dump without that table gives 0 as well,
// since the lookup then yields an empty value.
int operadoras(const QString &file) { return DumpTables(file).value(QStringLiteral("OPERADORA")).size(); }
} // namespace

TEST_F(MainWindow, NovoNeverOverwritesTheOpenDatabaseAndAsksOnceForAnotherFile)
{
    start();
    // The row marks the old database: it counts 1, a newly created one counts 0.
    Exec(TKVDBConnection::GetInstance()->GetConnection(),
         {QStringLiteral("insert into operadora (id_operadora, id_trimestre, nome) values ('123456', '202401', 'A')")});
    // The open database's own name is refused, however it is written; nothing changes.
    m_ui->ClearHistory();
    // Leads to the open file although the text differs: it has an extra ./ and lacks the
    // extension. Comparing the two strings as they stand would miss it.
    m_ui->QueueFileName(m_folder.path() + QStringLiteral("/./foltra"));
    m_window->Acao(QStringLiteral("alNovo"))->trigger();
    // A single message means that the refusal came at once, without a question about replacing the
    // file.
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Novo Banco de dados"));
    EXPECT_TRUE(m_ui->History()[0].text.contains(QStringLiteral("é o banco de dados aberto")));
    EXPECT_TRUE(defaultConnected());
    EXPECT_EQ(TKVDBConnection::GetInstance()->GetConnection()->Database, dbPath());
    EXPECT_TRUE(enabled("alFechar"));
    EXPECT_EQ(operadoras(dbPath()), 1);

    // Another existing file: one question that names it; No keeps it as it was.
    const QString outro = m_folder.file(QStringLiteral("outro.foltrad"));
    CreateDatabase(outro, TDatabaseContent::Template);
    // Taken from the file and not from its rows, so that even a write which leaves the data equal
    // would show.
    const QByteArray antes = DigestOf(outro);
    m_ui->ClearHistory();
    m_ui->QueueFileName(outro);
    m_ui->QueueAnswer(KVMsg::IdNo);
    m_window->Acao(QStringLiteral("alNovo"))->trigger();
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->History()[0].text,
              QStringLiteral("O arquivo \"") + outro + QStringLiteral("\" já existe. Substitui ?"));
    EXPECT_EQ(DigestOf(outro), antes);
    EXPECT_EQ(TKVDBConnection::GetInstance()->GetConnection()->Database, dbPath());
    EXPECT_TRUE(defaultConnected());

    // Yes replaces that file with a new database and works in it; the old one keeps its rows.
    m_ui->QueueFileName(outro);
    m_ui->QueueAnswer(KVMsg::IdYes);
    m_window->Acao(QStringLiteral("alNovo"))->trigger();
    EXPECT_EQ(TKVDBConnection::GetInstance()->GetConnection()->Database, outro);
    EXPECT_TRUE(defaultConnected());
    // The new database is let go first; then both files are counted, 1 row in the old one and 0 in
    // the new.
    CloseDefault();
    EXPECT_EQ(operadoras(dbPath()), 1);
    EXPECT_EQ(operadoras(outro), 0);
}

TEST_F(MainWindow, AbrirOfAFileThatIsNotADatabaseOfTheProductKeepsTheWorkingOneOpen)
{
    start();
    const QString texto = m_folder.file(QStringLiteral("planilha.foltrad"));
    // Both files have the right extension. This one is no database at all, while the next is a
    // real one without the product's tables, so both must fail on their content.
    WriteFile(texto, QByteArray(8192, 'x'));
    const QString estranho = m_folder.file(QStringLiteral("estranho.foltrad"));
    KVData::CreateDatabaseFile(estranho);
    for (const QString &file : {texto, estranho}) {
        SCOPED_TRACE(file.toStdString());
        m_ui->ClearHistory();
        m_ui->QueueFileName(file);
        m_window->Acao(QStringLiteral("alAbrir"))->trigger();
        // One message, in Portuguese, and the working database as it was.
        ASSERT_EQ(m_ui->History().size(), 1u);
        EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Erro ao abrir o arquivo"));
        EXPECT_TRUE(
            m_ui->History()[0].text.startsWith(QStringLiteral("O arquivo \"") + file +
                                               QStringLiteral("\" não pode ser aberto como banco de dados do DIOPS.")));
        EXPECT_TRUE(defaultConnected());
        EXPECT_EQ(TKVDBConnection::GetInstance()->GetConnection()->Database, dbPath());
        EXPECT_EQ(TKVApplication::GetInstance()->GetVar(QStringLiteral("nome_banco_dados")).toString(), dbPath());
        EXPECT_TRUE(enabled("alFechar"));
    }
    // Still usable: the working database answers as before.
    EXPECT_TRUE(KVData::ExistTable(TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default")),
                                   QStringLiteral("CORRESPONSABILIDADE")));
}

TEST_F(MainWindow, SecondCopyOnADatabaseHeldByTheFirstSaysSoAndWritesNothingToIt)
{
    // The first copy: another process of the engine keeps the last database open.
    start();
    // The first run only creates the database and the ini file. It has to let go of the database
    // so that the other process can be the one holding it.
    m_window.reset();
    CloseDefault();
    const QString ini = m_folder.file(QStringLiteral("foltra.ini"));
    const QByteArray iniAntes = DigestOf(ini);
    // Keeps the database open until the end of the test, so both starts below meet the same
    // holder.
    const OtherEngineProcess primeira(dbPath());
    ASSERT_TRUE(primeira.holding());
    // Taken only once the other process has the file, so a change made by that opening is not
    // blamed on this copy.
    const QByteArray antes = DigestOf(dbPath()); // as the first copy left it

    // Cancel: this copy goes on without a database; nothing was written.
    m_ui->ClearHistory();
    m_ui->QueueAnswer(KVMsg::IdCancel);
    start();
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Banco de dados em uso"));
    // The holder is named (here the engine's own tool stands for the first copy).
    EXPECT_TRUE(m_ui->History()[0].text.contains(QStringLiteral("\" está em uso pelo programa \"")));
    EXPECT_TRUE(m_ui->History()[0].text.contains(QStringLiteral("isql-fb\" (processo ")));
    EXPECT_EQ(m_ui->History().size(), 1u);
    EXPECT_FALSE(defaultConnected());
    EXPECT_FALSE(enabled("alFechar"));
    EXPECT_TRUE(enabled("alAbrir"));
    EXPECT_EQ(DigestOf(dbPath()), antes);
    // The ini file is compared too: a start that gave up must not record anything either.
    EXPECT_EQ(DigestOf(ini), iniAntes);
    m_window.reset();

    // Yes: another file is opened instead.
    const QString outro = m_folder.file(QStringLiteral("outro.foltrad"));
    CreateDatabase(outro, TDatabaseContent::Template);
    m_ui->ClearHistory();
    // Yes leads on to a file dialog, which is why a name is queued right behind the answer.
    m_ui->QueueAnswer(KVMsg::IdYes);
    m_ui->QueueFileName(outro);
    start();
    EXPECT_TRUE(defaultConnected());
    EXPECT_EQ(TKVDBConnection::GetInstance()->GetConnection()->Database, outro);
    EXPECT_EQ(DigestOf(dbPath()), antes);
}

TEST_F(MainWindow, MenuItemAndToolButtonOfAValidationShareOneState)
{
    TMainView &w = start();
    QAction *botao = w.Acao(QStringLiteral("actValidaFinanceiro"));
    // The menu entry is found by its own object name, while the button's action comes from the
    // window's lookup by action name.
    auto *menu = w.findChild<QAction *>(QStringLiteral("miValidaFinanceiro"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(), QStringLiteral("Validar o Financeiro..."));
    // The quarter alone decides, as the last pair shows: with a database but no quarter both are
    // disabled. That pair comes last on purpose, since the trigger below needs the disabled state.
    for (const auto &[banco, trimestre] : {std::pair{false, false}, std::pair{true, true}, std::pair{true, false}}) {
        w.HabilitarAcoes(banco, trimestre);
        EXPECT_EQ(menu->isEnabled(), botao->isEnabled());
        EXPECT_EQ(menu->isEnabled(), trimestre);
    }
    int disparos = 0;
    // Listens to the button's action, so it would also notice a menu entry that passes its trigger
    // on.
    QObject::connect(botao, &QAction::triggered, [&disparos] { ++disparos; });
    menu->trigger(); // disabled: nothing runs
    EXPECT_EQ(disparos, 0);
}

TEST_F(MainWindow, AtTheScreensWidthNeitherALongCaptionNorTheToolBarWidenOrOverflow)
{
    TMainView &w = start();
    // The start ended without a quarter. This call enables the actions and shows the central pane
    // without having to load one.
    w.HabilitarAcoes(true, true);
    w.show();
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 800);
    QCoreApplication::processEvents();
    w.AtualizarTitulo(QStringLiteral("Preenchimento com valores dos Eventos conhecidos ou avisados líquidos de Glosas, "
                                     "Recuperação por Co-Participação e Outras Recuperações"));
    // A caption that counted towards the minimum width would keep the window from shrinking to the
    // screen.
    EXPECT_LE(w.minimumSizeHint().width(), 1280);
    EXPECT_LE(w.sizeHint().width(), 1280);
    EXPECT_TRUE(Child<QLabel>(w, u"lblTitulo"_s)->toolTip().startsWith(QStringLiteral("Preenchimento com valores")));
    // The caption is read whole: it wraps onto the lines it needs instead of being cut.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    auto *titulo = Child<QLabel>(w, u"lblTitulo"_s);
    EXPECT_TRUE(titulo->wordWrap());
    // On one line the text would be wider than the label, so it really has to wrap. The next two
    // checks ask for enough height, and for two lines at least.
    EXPECT_LT(titulo->width(), titulo->fontMetrics().horizontalAdvance(titulo->text()));
    EXPECT_GE(titulo->height(), titulo->heightForWidth(titulo->width()));
    EXPECT_GE(titulo->height(), 2 * titulo->fontMetrics().lineSpacing());
    auto *tb = w.findChild<QToolBar *>(QStringLiteral("tbPrincipal"));
    ASSERT_NE(tb, nullptr);
    QCoreApplication::processEvents();
    EXPECT_LE(tb->sizeHint().width(), 1280); // one row: nothing folds over the header
    EXPECT_EQ(tb->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // A wide screen keeps the captions beside the pictures.
    w.resize(2400, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(tb->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(MainWindow, ActionsFollowDatabaseConnectionAndQuarter)
{
    start();
    struct Case {
        bool banco, trimestre;
        // fechar also gives the state expected of alSavarComo, and opcao that of
        // actDemonstrativoCadastral.
        bool fechar, restaurar, opcao, abrir;
    } cases[] = {
        {false, false, false, true, false, true},
        {true, false, true, true, false, true},
        {true, true, true, true, true, true},
    };
    for (const Case &c : cases) {
        // Only the flags change here; the connection from the start stays open in all three cases.
        // That is why alRestaurarBackup is expected to be enabled even with banco false: it
        // follows the real connection.
        m_window->HabilitarAcoes(c.banco, c.trimestre);
        EXPECT_EQ(enabled("alFechar"), c.fechar);
        EXPECT_EQ(enabled("alSavarComo"), c.fechar);
        EXPECT_EQ(enabled("alRestaurarBackup"), c.restaurar);
        EXPECT_EQ(enabled("actOpcao"), c.opcao);
        EXPECT_EQ(enabled("actDemonstrativoCadastral"), c.opcao);
        EXPECT_EQ(enabled("alAbrir"), c.abrir);
        // Maintenance needs neither a database nor a quarter, so no case may disable it.
        EXPECT_EQ(enabled("alManutencao"), true);
        EXPECT_EQ(Child<QSplitter>(*m_window, u"pnlCentral"_s)->isHidden(), !c.trimestre);
    }
    // Closed connection: the backup actions follow it.
    m_window->Acao(QStringLiteral("alFechar"))->trigger();
    EXPECT_FALSE(defaultConnected());
    // Enabled in every case above and disabled now, because this time the connection itself is
    // closed.
    EXPECT_FALSE(enabled("alRestaurarBackup"));
    EXPECT_FALSE(enabled("alImportarDeOutroBancoDados"));
    EXPECT_EQ(Child<QLabel>(*m_window, u"StatusPanel2"_s)->text(), QStringLiteral("Não selecionado"));
}

TEST_F(MainWindow, ByNameActionsOpenTheirViewOrSayItIsMissing)
{
    // The view's name is derived from the action's: the leading act becomes T and View is added,
    // so actDbVersion gives TDbVersionView.
    EXPECT_EQ(TMainView::NomeViewDaAcao(QStringLiteral("actValidaFinanceiro")),
              QStringLiteral("TValidaFinanceiroView"));
    EXPECT_EQ(TMainView::NomeViewDaAcao(QStringLiteral("actDbVersion")), QStringLiteral("TDbVersionView"));
    Selecionar(QStringLiteral("123456"), QStringLiteral("202301"));
    start();
    m_ui->ClearHistory();
    m_window->Acao(QStringLiteral("actValidaFinanceiro"))->trigger();
    EXPECT_TRUE(hasShown(
        *m_ui, QStringLiteral("Erro"), TKVViewRouter::NotFoundMessage(QStringLiteral("TValidaFinanceiroView"))));

    // Registered under another case: found all the same.
    static int opened = 0;
    // Differs from the derived name TDbVersionView only in the capital B, so the lookup has to
    // ignore case.
    KVViewRegistry::RegisterClass(QStringLiteral("TDBVersionView"), [] {
        struct V : QDialog {
            int exec() override
            {
                // The counter is static because a local class cannot use the automatic variables
                // of the function around it.
                ++opened;
                return KVModalResult::mrOk;
            }
        };
        return static_cast<QWidget *>(new V);
    });
    m_window->Acao(QStringLiteral("actDbVersion"))->trigger();
    KVViewRegistry::UnRegisterClass(QStringLiteral("TDBVersionView"));
    EXPECT_EQ(opened, 1);
}

TEST_F(MainWindow, SectionAvailabilityFollowsTheModality)
{
    // The selection gives the window an operator and a quarter to start with; the loop below then
    // replaces the row behind them for each case.
    Selecionar(QStringLiteral("123456"), QStringLiteral("201504"));
    start();
    struct Case {
        const char *modalidade;
        const char *segmentacao;
        // The quarter counts as well as the modality: section 7 is available to ODGRP in 201504
        // and refused in 201601.
        const char *trimestre;
        int enumID;
        bool disponivel;
        // Part of the notice expected, enough to tell one reason from another. It is not looked at
        // when the section is available.
        const char *aviso;
    } cases[] = {
        {"AUTOG", "AUTRH", "201504", 3, false, "O quadro de Responsáveis NÃO deve"},
        {"MEGRP", "", "201504", 3, true, ""},
        {"COOPM", "", "201504", 5, false, "Modalidade de Cooperativa Médica e Ondontológica"},
        {"AUTOG", "AUTMN", "201504", 5, false, "Autogestão com e sem Mantenedor"},
        {"ODGRP", "", "201504", 7, true, ""},
        {"ODGRP", "", "201601", 7, false, "a partir de 2016"},
        {"ADMIN", "", "201504", 7, false, "não deve ser preenchido por Administradoras"},
        {"ADMIN", "", "201504", 8, true, ""},
        {"MEGRP", "", "201504", 8, false, "Contratos Estipulados deve ser preenchido somente"},
        {"ADMIN", "ADMBF", "201504", 20, false, "Intercâmbio Eventual"},
        {"COOPO", "", "201504", 21, true, ""},
        {"MEGRP", "", "201504", 21, false, "IN 20 - Cooperados"},
        {"ADMIN", "", "201601", 23, false, "O quadro não deve ser preenchido por Administradora"},
        {"ADMIN", "", "201601", 24, true, ""},
        {"MEGRP", "", "200904", 27, false, "somente por AUTOGESTÃO"},
        {"ODGRP", "", "201504", 29, false, "Administradora e Ondontológica"},
        {"MEGRP", "", "202201", 40, false, "só deve ser preenchido por Administradoras de Benefícios"},
        {"ADMIN", "ADMBF", "202201", 40, true, ""},
        {"ADMIN", "ADMBF", "202201", 99, true, ""},
    };
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection();
    TKVApplication *app = TKVApplication::GetInstance();
    for (const Case &c : cases) {
        // Each case writes the only operator row anew and then moves id_trimestre to the same
        // quarter. Both must agree, since the modality belongs to an operator in a quarter.
        Exec(conn, {QStringLiteral("delete from operadora")});
        auto ins = KVData::CreateQuery(QStringLiteral("insert into operadora (id_operadora, id_trimestre, "
                                                      "id_modalidade, id_segmentacao) values ('123456', :t, :m, :s)"));
        ins->SetParam(QStringLiteral("t"), QString::fromLatin1(c.trimestre));
        ins->SetParam(QStringLiteral("m"), QString::fromLatin1(c.modalidade));
        ins->SetParam(QStringLiteral("s"), QString::fromUtf8(c.segmentacao));
        ins->ExecSQL(QStringLiteral("incluir a operadora do trimestre"));
        app->SetVar(QStringLiteral("id_trimestre"), QString::fromLatin1(c.trimestre));
        // This is more than a question: a refusal also docks a notice page, which is checked
        // below.
        const bool disponivel = m_window->QuadroDisponivel(c.enumID);
        EXPECT_EQ(disponivel, c.disponivel) << c.modalidade << " " << c.enumID << " " << c.trimestre;
        if (!c.disponivel) {
            // The page shown now; the ones it replaced are closed.
            TZQFrmPaginaAviso *aviso = nullptr;
            for (auto *page : Child<QWidget>(*m_window, u"pnlConteudo"_s)->findChildren<TZQFrmPaginaAviso *>())
                if (!page->isHidden())
                    aviso = page;
            ASSERT_NE(aviso, nullptr);
            EXPECT_TRUE(aviso->aviso().contains(QString::fromUtf8(c.aviso))) << aviso->aviso().toStdString();
        }
    }
}

TEST_F(MainWindow, SairWithCancelInTheBackupReminderKeepsTheProgramOpen)
{
    Selecionar(QStringLiteral("123456"), QStringLiteral("202301"));
    start();
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection();
    // Started 8 days ago with an interval of 7, the backup was due yesterday, so leaving the
    // program has to bring up the reminder.
    Exec(
        conn,
        {QStringLiteral("delete from backupconfig"),
         QStringLiteral("insert into backupconfig (operadoraid, backupautomatico, diasbackup, datastart, dataprevista) "
                        "values ('123456', 'S', 7, current_date - 8, current_date - 1)")});
    int reminders = 0;
    // Captured by reference, so the second half of the test changes the reply without registering
    // the service again.
    int answer = KVModalResult::mrCancel;
    KVServiceRegistry::Register(ShellDatabaseServices::MostrarBackupConfirma, [&] {
        ++reminders;
        return answer;
    });
    // On cancel the exit has to stop before anything is closed: the connection stays open and the
    // quarter's actions stay enabled.
    EXPECT_FALSE(m_window->Sair());
    EXPECT_EQ(reminders, 1);
    EXPECT_TRUE(defaultConnected());
    EXPECT_TRUE(m_window->Acao(QStringLiteral("actOpcao"))->isEnabled());

    answer = KVModalResult::mrOk;
    EXPECT_TRUE(m_window->Sair());
    EXPECT_EQ(reminders, 2);
    EXPECT_FALSE(defaultConnected());
    // The service refers to local variables, so it has to go before the test returns.
    KVServiceRegistry::Unregister(ShellDatabaseServices::MostrarBackupConfirma);
}

TEST_F(MainWindow, StartPageAndSelfUpdateGoThroughTheRegistries)
{
    // Without a start page the notice page says so; without the update check nothing happens.
    auto panel = std::make_unique<QWidget>();
    // No such service is registered at this point, and the call has to pass over that in silence.
    EXPECT_NO_THROW(TUI::AtualizarAplicativo());
    // The panel is a plain widget made here, so the page can be tested without a main window.
    TUI::MostrarPaginaInicial(panel.get());
    auto *aviso = panel->findChild<TZQFrmPaginaAviso *>();
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->aviso().contains(QStringLiteral("TZQFrmPaginaInicial")));

    // The check waits for the server: it runs at the first activation, once the window is
    // drawn, and before the database is opened.
    int updates = 0;
    // Starts as true, so the check below fails if the service never ran.
    bool conectadoNaVerificacao = true;
    KVServiceRegistry::Register(ShellServices::AtualizarAplicativo, [&] {
        ++updates;
        conectadoNaVerificacao = defaultConnected();
    });
    // start() is of no use here: the count has to be read between the show and the activation.
    TZQMain::SetParametros(QStringList());
    m_window = std::make_unique<TMainView>();
    m_window->FormShow();
    EXPECT_EQ(updates, 0);
    m_window->FormActivate();
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(conectadoNaVerificacao);
    EXPECT_TRUE(defaultConnected());
    // A later activation, as when the user comes back from another program, must not repeat the
    // check.
    m_window->FormActivate();
    KVServiceRegistry::Unregister(ShellServices::AtualizarAplicativo);
    EXPECT_EQ(updates, 1);
}

TEST_F(MainWindow, FieldValueByKeyReadsOnlyKnownColumns)
{
    start();
    Exec(TKVDBConnection::GetInstance()->GetConnection(),
         {QStringLiteral("insert into operadora (id_operadora, id_trimestre, nome) values ('654321', '202301', 'X')")});
    Tdmdb2 *dm = Tdmdb2::Instance();
    // The arguments are the key column, the key's value, the column wanted and the table.
    EXPECT_EQ(dm->GetFieldValue(QStringLiteral("id_operadora"),
                                QStringLiteral("654321"),
                                QStringLiteral("nome"),
                                QStringLiteral("operadora")),
              QStringLiteral("X"));
    // No row has this key, and the method then answers with a question mark instead of raising.
    EXPECT_EQ(dm->GetFieldValue(QStringLiteral("id_operadora"),
                                QStringLiteral("000000"),
                                QStringLiteral("nome"),
                                QStringLiteral("operadora")),
              QStringLiteral("?"));
    // Column names cannot be bound as parameters, so a name that is not a known column has to
    // raise. This one would read from another table and turn the rest of the statement into a
    // comment.
    EXPECT_THROW(dm->GetFieldValue(QStringLiteral("id_operadora"),
                                   QStringLiteral("1"),
                                   QStringLiteral("nome from rdb$database --"),
                                   QStringLiteral("operadora")),
                 EKVError);

    struct Case {
        QString host;
        QString server;
        int port;
        bool raises;
    } cases[] = {{QStringLiteral("api.exemplo"), QStringLiteral("api.exemplo"), -1, false},
                 {QStringLiteral("api.exemplo:8080"), QStringLiteral("api.exemplo"), 8080, false},
                 {QStringLiteral("api.exemplo:x"), QString(), 0, true}};
    for (const Case &c : cases) {
        // Set back before every case, so a port left by the one before cannot pass for a result. A
        // host without a port has to leave the -1 in place.
        dm->APIClient()->Port = -1;
        TKVApplication::GetInstance()->SetVar(QStringLiteral("APIHost"), c.host);
        if (c.raises) {
            // The text after the colon is no number, so the call raises. Server and port of such a
            // case are not compared.
            EXPECT_THROW(dm->ConfigureAPIClient(), EKVError);
            continue;
        }
        dm->ConfigureAPIClient();
        EXPECT_EQ(dm->APIClient()->Server, c.server);
        EXPECT_EQ(dm->APIClient()->Port, c.port);
        EXPECT_EQ(dm->APIClient()->Request().ReadTimeout, 10000);
    }
}

TEST_F(MainWindow, ADialogClosedDuringTheFirstActivationDoesNotEndTheProgram)
{
    // The activation runs inside the message loop, before this window is on screen:
    // the selection dialog closing there was taken for the last window closed, and the
    // start page's message processing then ended the program with exit code 0.
    Selecionar(QStringLiteral("123456"), QStringLiteral("202301"));
    g_selecao.abreJanela = true;
    // Any value but 0 would do, since 0 is the exit code of a program that ended too early.
    constexpr int kSobreviveu = 42;
    // Queued so that the whole start happens inside exec(). Before it there would be no running
    // loop that a quit could end.
    QTimer::singleShot(0, [this] {
        start();
        QCoreApplication::processEvents();
        // Asks for the end only after the start and a round of events, so a quit that came earlier
        // makes exec() return something other than 42.
        QTimer::singleShot(0, [] { QCoreApplication::exit(kSobreviveu); });
    });
    EXPECT_EQ(QCoreApplication::exec(), kSobreviveu);
    EXPECT_EQ(g_selecao.calls, 1);
    // The window may not leave the application changed: closing the last window must end the
    // program again, which is Qt's default.
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
}

TEST_F(MainWindow, ShownWithALoadedQuarter)
{
    Selecionar(QStringLiteral("123456"), QStringLiteral("202301"));
    TMainView &w = start();
    w.show();
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 800);
    QCoreApplication::processEvents();
    // Renders the widget itself into a picture, so other windows on the screen do not matter.
    const QPixmap shot = w.grab();
    EXPECT_FALSE(shot.isNull());
    // DIOPS_SCREENSHOT=/path/file.png keeps a picture of the window to look at.
    const QString file = qEnvironmentVariable("DIOPS_SCREENSHOT");
    if (!file.isEmpty()) {
        EXPECT_TRUE(shot.save(file));
    }
}

TEST(InstanceManager, SecondStartFindsTheFirstAndBringsItForward)
{
    TempFolder folder;
    // Held by a pointer so that the test can end the first copy before the third one starts.
    auto first = std::make_unique<TKVInstanceManager>(QStringLiteral("/opt/a/Diops"), folder.path());
    EXPECT_FALSE(first->InstanceAlredyActive());
    int raised = 0;
    QObject::connect(first.get(), &TKVInstanceManager::ReloadRequested, [&] { ++raised; });

    // The lock is per executable file name, whatever the folder.
    TKVInstanceManager second(QStringLiteral("/home/b/DIOPS"), folder.path());
    EXPECT_TRUE(second.InstanceAlredyActive());
    // Another executable name in the same folder has a lock of its own and finds no running copy.
    EXPECT_FALSE(TKVInstanceManager(QStringLiteral("/opt/a/outro"), folder.path()).InstanceAlredyActive());
    EXPECT_EQ(second.GetTitleAlert(), QStringLiteral("Já existe uma instância em execução"));
    EXPECT_EQ(second.GetMsgAlert(QStringLiteral("DIOPS")),
              QStringLiteral("Já existe uma instância do DIOPS em execução\r\n\r\nDeseja abrir outra?"));

    // The request waits for an answer that the first manager gives from this thread's event loop.
    // It therefore runs on a thread of its own while the loop below keeps processing events; on a
    // single thread the two would wait for each other.
    auto answered = std::async(std::launch::async, [&] { return second.ReloadInstance(); });
    while (answered.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(answered.get());
    EXPECT_EQ(raised, 1);

    // When the first ends, the next start takes the lock.
    first.reset();
    TKVInstanceManager third(QStringLiteral("/opt/a/diops"), folder.path());
    EXPECT_FALSE(third.InstanceAlredyActive());
    // Finding no other copy and holding the lock are two statements, and the new first copy needs
    // both.
    EXPECT_TRUE(third.OwnsLock());
}

// What a copy that was killed leaves: its lock naming a process that has ended, and its
// socket with nobody behind it.
void deixarComoUmaCopiaMorta(const QString &pasta, const QString &nome)
{
    // Receives a real lock file's text, so that only the process number has to be changed and the
    // rest keeps the form QLockFile expects.
    QByteArray conteudo;
    {
        // The block matters: the file has to be read while the lock is held, because QLockFile
        // removes it when the object is destroyed.
        QLockFile lock(QDir(pasta).filePath(nome + u".lock"_s));
        ASSERT_TRUE(lock.tryLock(0));
        QFile lido(QDir(pasta).filePath(nome + u".lock"_s));
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        conteudo = lido.readAll();
    }
    // A short program is run to its end to obtain the number of a process that existed and is
    // gone. A number chosen freely could belong to a running one.
    QProcess encerrado;
    encerrado.start(u"true"_s, {});
    ASSERT_TRUE(encerrado.waitForStarted(30000));
    // Read while the process object still reports it; after the end it would give 0.
    const qint64 pidEncerrado = encerrado.processId();
    ASSERT_GT(pidEncerrado, 0);
    ASSERT_TRUE(encerrado.waitForFinished(30000));
    const QByteArray pid = QByteArray::number(pidEncerrado);
    // Keeps everything from the first line break on and puts the other number before it: a text of
    // 100, break, name becomes 200, break, name.
    conteudo = pid + conteudo.mid(conteudo.indexOf('\n'));
    QFile lock(QDir(pasta).filePath(nome + u".lock"_s));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(conteudo);
    lock.close();

    const QByteArray caminho = QFile::encodeName(QDir(pasta).filePath(nome + u".socket"_s));
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    // sun_path is an array of fixed size. The strict comparison leaves room for the closing zero,
    // which the initialisation with braces has already put there.
    ASSERT_LT(static_cast<size_t>(caminho.size()), sizeof(endereco.sun_path));
    std::memcpy(endereco.sun_path, caminho.constData(), static_cast<size_t>(caminho.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    // Binding creates the socket file. Closing the descriptor does not remove it, and that is what
    // a killed copy leaves.
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr *>(&endereco), sizeof endereco), 0);
    ASSERT_EQ(::listen(s, 1), 0);
    ::close(s); // the socket file stays, nobody answers on it
}

TEST(InstanceManager, AKilledCopysLockAndSocketAreTakenOverByTheNextStart)
{
    TempFolder folder;
    // A failed assertion inside the helper only leaves the helper. This macro makes the test stop
    // too, so it never goes on with half a preparation.
    ASSERT_NO_FATAL_FAILURE(deixarComoUmaCopiaMorta(folder.path(), u"diops"_s));
    // Nobody answers on the dead copy's socket: a second start is not held up by it.
    EXPECT_FALSE(TKVInstanceManager(QStringLiteral("/opt/a/diops"), folder.path()).ReloadInstance());

    auto first = std::make_unique<TKVInstanceManager>(QStringLiteral("/opt/a/diops"), folder.path());
    // The lock file is there, but the process it names has ended, so the new copy may take it
    // over.
    EXPECT_FALSE(first->InstanceAlredyActive());
    EXPECT_TRUE(first->OwnsLock());
    int raised = 0;
    QObject::connect(first.get(), &TKVInstanceManager::ReloadRequested, [&] { ++raised; });

    TKVInstanceManager second(QStringLiteral("/opt/b/diops"), folder.path());
    EXPECT_TRUE(second.InstanceAlredyActive());
    // An answer here proves that the first copy listens on a socket of its own in place of the
    // dead one. As before, this thread has to process events meanwhile.
    auto answered = std::async(std::launch::async, [&] { return second.ReloadInstance(); });
    while (answered.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(answered.get());
    EXPECT_EQ(raised, 1);
}

TEST(InstanceManager, TheRunningCopyAnswersOnlyItsOneRequest)
{
    TempFolder folder;
    TKVInstanceManager first(QStringLiteral("/opt/a/diops"), folder.path());
    // Taking the lock is a condition for the rest: only the copy that runs first answers on the
    // socket.
    ASSERT_FALSE(first.InstanceAlredyActive());
    int raised = 0;
    QObject::connect(&first, &TKVInstanceManager::ReloadRequested, [&] { ++raised; });
    const QByteArray caminho = QFile::encodeName(QDir(folder.path()).filePath(u"diops.socket"_s));

    // Another line, a request cut short, a line too long: closed without an answer.
    for (const QByteArray &linha :
         {QByteArray("hello\n"), QByteArray("rai"), QByteArray(200, 'r'), QByteArray("raise now\n")}) {
        // A bare client on its own thread, because this thread has to serve the manager. The line
        // is copied into the function, while the path outlives all rounds and is taken by
        // reference.
        auto resposta = std::async(std::launch::async, [&caminho, linha] {
            sockaddr_un endereco{};
            endereco.sun_family = AF_UNIX;
            std::memcpy(endereco.sun_path, caminho.constData(), static_cast<size_t>(caminho.size()));
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            // A failed connection returns a text of its own, since an empty result would look like
            // the silence that is expected.
            if (s < 0 || ::connect(s, reinterpret_cast<const sockaddr *>(&endereco), sizeof endereco) != 0)
                return QByteArray("sem ligação");
            ::send(s, linha.constData(), static_cast<size_t>(linha.size()), MSG_NOSIGNAL);
            ::shutdown(s, SHUT_WR);
            // The sending side is shut down by now, so the manager can see that a line without its
            // end, such as rai, is not going to be completed.
            QByteArray lido;
            char bloco[64];
            ssize_t n;
            // The loop ends when the manager closes the connection. Anything it had sent before
            // would be collected and make the comparison fail.
            while ((n = ::recv(s, bloco, sizeof bloco, 0)) > 0)
                lido.append(bloco, n);
            ::close(s);
            return lido;
        });
        // Waits in short steps and processes events in between, as the manager reads and closes
        // the connection from this loop.
        while (resposta.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
        EXPECT_EQ(resposta.get(), QByteArray()) << linha.constData();
    }
    // Silence is not enough: none of these lines may have brought the window forward either.
    EXPECT_EQ(raised, 0);
    // The one request is still answered afterwards.
    TKVInstanceManager second(QStringLiteral("/opt/a/diops"), folder.path());
    auto answered = std::async(std::launch::async, [&] { return second.ReloadInstance(); });
    while (answered.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(answered.get());
    // Exactly one signal in total, so it came from the proper request and not late from one of the
    // refused lines.
    EXPECT_EQ(raised, 1);
}

} // namespace

} // namespace main_window_test
