/*
 * Exercises the monthly main window: how it starts, which period it opens, and what its header,
 * actions and docked panel show afterwards. A typical test inserts periods, stores the id of the
 * last one through the options DAO, and then calls FormActivate, which reads that id and opens the
 * period or falls back to the selection dialog. Modal dialogs block their caller, so the handler
 * that answers them is armed before the call that opens them. Message boxes are not clicked; they
 * are read from door.ui().History(), and answers to questions are queued ahead. The final test
 * checks that the window leaves the application-wide style and palette alone.
 */
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/ui/dm_ui_kv.h"
#include "monthly/period/opcao_mensal_dao.h"
#include "monthly/ui/balance/balancete_mensal_view.h"
#include "monthly/ui/main/main_mensal_view.h"
#include "monthly/ui/period/competencia_mensal_edit_view.h"
#include "monthly/ui/period/competencia_mensal_seleciona_view.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QStyle>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace main_mensal_view_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// Shared setup and helpers for the main window tests. No period exists after SetUp, so a test that
// needs one calls periodo() before it builds the window.
class MainMensalView : public MensalTest {
protected:
    void SetUp() override
    {
        // The base setup runs first because the default options row is written through the DAO,
        // which needs the test database in place. The later SetUltimaCompetencia calls work on
        // these options.
        MensalTest::SetUp();
        TOpcaoMensalDAO().InsertDefault();
    }
    // Inserts a period and its standard trial balance. The id is the registration followed by the
    // month, so 202401 gives 123456202401, the form the tests pass to SetUltimaCompetencia.
    void periodo(const QString &competencia)
    {
        InserirPeriodo(kReg, competencia);
        TBalanceteMensalService(kReg + competencia).CriarBalancetePadrao();
    }
    // True only when all four period actions are enabled. An EXPECT_FALSE on it therefore passes
    // as soon as one of them is disabled; it does not prove that all four are.
    static bool acoesDoPeriodo(const TMainMensalView &w)
    {
        bool todas = true;
        for (const char *n : {"actValidar", "actEnviar", "actDemonstrativo", "actImportarXML"})
            todas = todas && w.Acao(QString::fromLatin1(n))->isEnabled();
        return todas;
    }
    // The current period is read through a static call rather than from the window, so it shows
    // what the rest of the program would see as open.
    static QString competenciaAtual() { return TCompetenciaMensalDAO::CompetenciaAtual(); }
};

TEST_F(MainMensalView, StartsWithoutAPeriodAndKeepsCaptionsAndHints)
{
    TMainMensalView w;
    EXPECT_EQ(competenciaAtual(), QString());
    EXPECT_FALSE(w.CompetenciaAberta());
    EXPECT_TRUE(w.Cabecalho()->isHidden());
    EXPECT_FALSE(acoesDoPeriodo(w));
    EXPECT_TRUE(w.Acao(u"actNova"_s)->isEnabled());
    EXPECT_TRUE(w.Acao(u"actSuporteRemoto"_s)->isEnabled());
    EXPECT_FALSE(w.Acao(u"actOpcaoMensal"_s)->isVisible());
    EXPECT_EQ(w.Acao(u"actSair"_s)->text(), u"Sair do DIOPS Mensal"_s);
    EXPECT_EQ(w.Acao(u"actEnviar"_s)->toolTip(), u"Envia para ANS"_s);
    EXPECT_EQ(w.Acao(u"actAjuda"_s)->toolTip(), u"Ajuda do KELVORA DIOPS Slate (F1)"_s);
    EXPECT_EQ(w.Ribbon()->count(), 2);
    EXPECT_EQ(w.Ribbon()->tabText(0), u"Página Inicial"_s);
    EXPECT_EQ(w.Ribbon()->tabText(1), u"Ajuda"_s);
}

TEST_F(MainMensalView, WithoutPeriodsTheNewPeriodDialogOpensAtOnce)
{
    TMainMensalView w;
    QString tituloDoEdit;
    // Two dialogs open inside the one FormActivate call, the edit dialog on top of the selection.
    // The handler for the edit dialog is armed from within the first handler, so that it meets the
    // second window and not the first.
    WhenModal([&](QWidget *selecao) {
        EXPECT_NE(qobject_cast<TCompetenciaMensalSelecionaView *>(selecao), nullptr);
        WhenModal([&, selecao](QWidget *edit) {
            tituloDoEdit = edit->windowTitle();
            qobject_cast<QDialog *>(edit)->reject();
            // Closing the selection is queued instead of done here, so the edit dialog can first
            // leave its own modal loop. With the selection as context object, the timer is dropped
            // if that dialog is destroyed earlier.
            QTimer::singleShot(0, selecao, [selecao] { qobject_cast<QDialog *>(selecao)->reject(); });
        });
    });
    w.FormActivate();
    ASSERT_FALSE(door.ui().History().empty());
    EXPECT_EQ(door.ui().History().front().caption, u"Nenhuma Competência Cadastrada"_s);
    EXPECT_EQ(door.ui().History().front().text,
              u"Não existem Competências cadastradas para o DIOPS Mensal.\r\n\r\n"
              "O formulário para cadastrar Competência(s) será aberto automaticamente."_s);
    EXPECT_EQ(tituloDoEdit, u"Nova Competência Mensal"_s);
    EXPECT_FALSE(w.CompetenciaAberta());
    // A second activation repeats nothing.
    const size_t caixas = door.ui().History().size();
    // No handler is armed for this call, since no dialog is expected. The unchanged history size
    // shows that the notice is given once per window.
    w.FormActivate();
    EXPECT_EQ(door.ui().History().size(), caixas);
}

TEST_F(MainMensalView, ADeletedLastPeriodIsNamedAndTheSelectionOpens)
{
    periodo(u"202401"_s);
    // Only 202401 was inserted, so the stored id 123456202405 points to a period that does not
    // exist. Because another period does exist, the window offers the selection instead of
    // announcing that none is registered.
    TOpcaoMensalDAO().SetUltimaCompetencia(u"123456202405"_s);
    TMainMensalView w;
    bool selecao = false;
    // The cast result is kept in a flag and checked after FormActivate returns, so the test also
    // fails if no dialog appeared at all.
    WhenModalThenClose([&](QWidget *d) { selecao = qobject_cast<TCompetenciaMensalSelecionaView *>(d) != nullptr; });
    w.FormActivate();
    ASSERT_FALSE(door.ui().History().empty());
    EXPECT_EQ(door.ui().History().front().caption, u"Erro ao abrir Competência"_s);
    EXPECT_EQ(door.ui().History().front().text,
              u"Não foi possível abrir a Ultima Competência \"123456202405\".\r\n"
              "O formulário para selecionar a Competência será aberto automaticamente."_s);
    EXPECT_TRUE(selecao);
    EXPECT_FALSE(w.CompetenciaAberta());
}

TEST_F(MainMensalView, TheLastPeriodOpensWithItsHeaderAndTheTrialBalance)
{
    periodo(u"202401"_s);
    TOpcaoMensalDAO().SetUltimaCompetencia(u"123456202401"_s);
    TMainMensalView w;
    w.FormActivate();
    // An empty history means that the stored period opened silently, without falling back to a
    // message and the selection.
    EXPECT_TRUE(door.ui().History().empty());
    EXPECT_TRUE(w.CompetenciaAberta());
    EXPECT_EQ(competenciaAtual(), u"123456202401"_s);
    // The header shows formatted values: 123456 appears as 12345-6 and 202401 as 2024/01, while
    // the id behind them stays plain digits.
    EXPECT_EQ(Child<QLineEdit>(w, u"edtRegistroAns"_s)->text(), u"12345-6"_s);
    EXPECT_EQ(Child<QLineEdit>(w, u"edtCompetencia"_s)->text(), u"2024/01"_s);
    EXPECT_EQ(Child<QLineEdit>(w, u"edtPlano"_s)->text(), u"RN-528"_s);
    EXPECT_TRUE(acoesDoPeriodo(w));
    EXPECT_NE(w.Painel()->findChild<TBalanceteMensalView *>(), nullptr);
    EXPECT_EQ(Child<QLabel>(w, u"lblViewAtual"_s)->text(), u" Balancete Mensal"_s);
}

TEST_F(MainMensalView, SelectingTheOpenPeriodChangesNothingAndAnotherReopens)
{
    periodo(u"202401"_s);
    periodo(u"202402"_s);
    TOpcaoMensalDAO().SetUltimaCompetencia(u"123456202401"_s);
    TMainMensalView w;
    w.FormActivate();
    // Opens the selection dialog, picks the row with the given id and presses the select button.
    // The handler is armed first because SelecionarCompetencia returns only when the dialog has
    // closed. An id that is not listed leaves the row selection untouched, and the button is still
    // clicked.
    auto escolher = [&](const QString &id) {
        WhenModalThenClose([id](QWidget *d) {
            auto *s = qobject_cast<TCompetenciaMensalSelecionaView *>(d);
            for (int i = 0; i < s->Linhas().size(); ++i)
                if (s->Linhas()[i].id == id)
                    s->SelecionarLinha(i);
            Child<QPushButton>(s, u"btnSelecionar"_s)->click();
        });
        w.SelecionarCompetencia(false);
    };
    // Picking the period that is already open must leave it as the current one; the next call,
    // with a different id, must really switch.
    escolher(u"123456202401"_s);
    EXPECT_EQ(competenciaAtual(), u"123456202401"_s);
    escolher(u"123456202402"_s);
    EXPECT_EQ(competenciaAtual(), u"123456202402"_s);
    EXPECT_EQ(Child<QLineEdit>(w, u"edtCompetencia"_s)->text(), u"2024/02"_s);
    // Switching also rewrites the stored last period, which is what a later FormActivate starts
    // from.
    EXPECT_EQ(TOpcaoMensalDAO().GetUltimaCompetencia(), u"123456202402"_s);
}

TEST_F(MainMensalView, DeletingTheOpenPeriodClosesIt)
{
    periodo(u"202401"_s);
    TOpcaoMensalDAO().SetUltimaCompetencia(u"123456202401"_s);
    TMainMensalView w;
    w.FormActivate();
    ASSERT_TRUE(w.CompetenciaAberta());
    // The answer is queued before the click because the delete button asks for confirmation while
    // its handler is still running.
    door.ui().QueueAnswer(KVMsg::IdYes);
    // The dialog is closed without choosing another period, so the main window has to learn from
    // the deletion itself that its open period is gone.
    WhenModalThenClose([](QWidget *d) { Child<QPushButton>(d, u"btnExcluir"_s)->click(); });
    w.SelecionarCompetencia(false);
    EXPECT_FALSE(w.CompetenciaAberta());
    EXPECT_TRUE(w.Cabecalho()->isHidden());
    EXPECT_FALSE(acoesDoPeriodo(w));
    // Both tables must be empty: deleting the period takes its trial-balance lines with it.
    EXPECT_EQ(db.rowCount(u"competencia_mensal"_s), 0);
    EXPECT_EQ(db.rowCount(u"balancete_mensal"_s), 0);
}

TEST_F(MainMensalView, AViewThatIsNotBuiltLeavesThePanelEmpty)
{
    periodo(u"202401"_s);
    TOpcaoMensalDAO().SetUltimaCompetencia(u"123456202401"_s);
    TMainMensalView w;
    w.FormActivate();
    w.Arvore()->setCurrentItem(w.Arvore()->topLevelItem(1));
    // Setting the current item does not emit itemClicked, so the signal is sent by hand to act as
    // the user's click.
    Q_EMIT w.Arvore()->itemClicked(w.Arvore()->topLevelItem(1), 0);
    // A widget released with deleteLater stays a child of its parent until the deferred delete is
    // delivered. Without this step findChild could still return the old trial balance.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.Painel()->findChild<TBalanceteMensalView *>(), nullptr);
    EXPECT_TRUE(door.ui().History().empty());
}

TEST_F(MainMensalView, HelpNamesItsSettingAndFeedbackButtonsDoNothing)
{
    TMainMensalView w;
    w.Acao(u"actAjuda"_s)->trigger();
    ASSERT_FALSE(door.ui().History().empty());
    // The message has to name both the setting and its environment variable, so a user without a
    // help address knows what to fill in.
    EXPECT_TRUE(door.ui().History().back().text.contains(u"Mensal/AjudaURL (DIOPS_MENSAL_AJUDAURL)"_s));
    WhenModalThenClose([](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), u"Enviar Comentários à KELVORA"_s);
        // Every button in the dialog is clicked in turn, and the dialog must still be visible
        // afterwards, so none of them may close it.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            b->click();
        EXPECT_TRUE(d->isVisible());
    });
    w.Acao(u"actComentarios"_s)->trigger();
}

// The look belongs to the program: the monthly window opens in it and leaves it as
// it was, the style, its palette and the style sheet the main window is drawn with.
TEST_F(MainMensalView, OpeningAndClosingLeaveTheProgramsLookAsItWas)
{
    TdmUIKV *ui = TdmUIKV::Create();
    // Puts the skin and the application variables back in its destructor. That also runs when a
    // failed ASSERT leaves the test early, so later tests do not inherit the last theme of the
    // loop.
    struct Restaurar {
        TdmUIKV *ui;
        ~Restaurar()
        {
            ui->SetSkinName(u"Office2010Blue"_s);
            TKVApplication::GetInstance()->ResetVariablesForTests();
        }
    } restaurar{ui};
    // The quarter open in the program, whose options keep the theme the main window shows.
    db.exec({u"insert into opcao (opcaoid, tema, id_operadora, id_trimestre) values (1, 'Office2010Black', '123456', "
             u"'202304')"_s});
    TKVApplication *app = TKVApplication::GetInstance();
    app->SetVar(KVAppVars::IdOperadora, u"123456"_s);
    app->SetVar(KVAppVars::IdTrimestre, u"202304"_s);
    periodo(u"202401"_s);
    TOpcaoMensalDAO().SetUltimaCompetencia(u"123456202401"_s);

    // Two named themes and an empty name are tried, each with a fresh main window, so the check
    // does not depend on one particular skin.
    for (const QString &tema : {u"Office2010Black"_s, u"Office2007Pink"_s, QString()}) {
        SCOPED_TRACE(tema.toStdString());
        ui->SetSkinName(tema);
        QMainWindow principal;
        principal.show();
        // Takes a snapshot of the look as strings: skin, style, style sheet, and colours of the
        // application and of the main window. Comparing lists makes a failure print the differing
        // entry.
        const auto aparencia = [&principal, ui] {
            const QPalette p = QApplication::palette();
            return QStringList{ui->SkinName(),
                               QApplication::style()->name(),
                               qApp->styleSheet(),
                               p.color(QPalette::Window).name(),
                               p.color(QPalette::WindowText).name(),
                               p.color(QPalette::Base).name(),
                               p.color(QPalette::Highlight).name(),
                               principal.palette().color(QPalette::Window).name(),
                               principal.style()->name()};
        };
        const QStringList antes = aparencia();
        {
            // The inner block sets the window's lifetime: the look is compared once while it is
            // open and once after its destructor has run.
            TMainMensalView w;
            w.show();
            w.FormActivate();
            ASSERT_TRUE(w.CompetenciaAberta());
            QCoreApplication::processEvents();
            EXPECT_EQ(aparencia(), antes);
            // The monthly window itself is drawn in the program's look.
            EXPECT_EQ(w.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
            EXPECT_EQ(w.style()->name(), QApplication::style()->name());
            w.close();
        }
        // Deletions still pending are carried out before the second comparison, so that it also
        // covers anything they change in the look.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(aparencia(), antes);
    }
}

} // namespace main_mensal_view_test
