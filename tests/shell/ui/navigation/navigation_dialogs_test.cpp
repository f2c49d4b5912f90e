/*
 * Drives the dialog that selects an operator and quarter, and the one that creates them, through
 * their real widgets and on a fresh template database for each test. A test stores operadora rows,
 * sets the current pair with SetCurrent, arms Modal with the steps to take and only then calls
 * exec, which blocks until the window closes. The outcome is read from the operadora and opcao
 * tables, from the variables id_operadora and id_trimestre, and from the messages kept by m_scope.
 * The NovaCompetencia fixture builds on NavigationDialogs and adds a form filler for the second
 * dialog.
 */
#include "entities/registration/operadora_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_frm_db_locate.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_widget_user_interface.h"
#include "shell/core/shell_services.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "shell/ui/navigation/frm_nova_competencia.h"
#include "entities/ui/lookup/pesquisa.h"
#include "shell/ui/navigation/zq_frm_sel_operadora_competencia.h"
#include "shell/ui/navigation/zq_shell_navigation_views.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <gtest/gtest.h>

namespace navigation_dialogs_test {

namespace {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Runs action on the next modal window, then closes it if the action left it open.
void Modal(std::function<void(QWidget *)> action) { WhenModalThenClose(std::move(action)); }

// The variables, the registered service and the default connection are shared by the whole
// process, so this fixture resets them around each test. A test that changes other global state
// has to undo that itself.
class NavigationDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the file must exist before it is opened, and the connection must be
        // open before opcao can be emptied. Starting from an empty opcao lets a test tell a first
        // insert from a later update.
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(m_db, TDatabaseContent::Template);
        m_conn = OpenAsDefault(m_db);
        // Selecao and the Novo button create their windows by class name, so the views must be in
        // the registry before a test body runs.
        ZQShellNavigationViews::Register();
        TKVApplication::GetInstance()->ResetVariablesForTests();
        Exec(m_conn, {QStringLiteral("delete from opcao")});
    }
    void TearDown() override
    {
        // The registered lambda may hold references to locals of the test that has just ended, so
        // it must not stay behind for the next test to call.
        KVServiceRegistry::Unregister(ShellServices::NovoTrimestre);
        CloseDefault();
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }

    static QString Var(const char *name)
    {
        return TKVApplication::GetInstance()->GetVar(QLatin1String(name)).toString();
    }
    // Gives for example "111111/202401", or an empty string when row 1 does not exist. Tests
    // compare with QString() to show that nothing was stored.
    QString Opcao() const
    {
        return Scalar(m_conn,
                      QStringLiteral("select id_operadora || '/' || id_trimestre from opcao where opcaoid = 1"));
    }
    int Count(const QString &sql) const { return Scalar(m_conn, sql).toInt(); }

    // Creates the dialog by its registered name and hands it over under its exact type. release
    // comes after the check of the cast, so a window of another class is still deleted by w and
    // the caller gets nullptr.
    static std::unique_ptr<TZQFrmSelOperadoraCompetencia> Selecao()
    {
        std::unique_ptr<QWidget> w(KVViewRegistry::Create(QStringLiteral("TZQFrmSelOperadoraCompetencia")));
        auto *dialog = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w.get());
        if (!dialog)
            return nullptr;
        w.release();
        // Names the window class that Novo opens. A test can overwrite the property afterwards to
        // reach the case of an unknown class.
        dialog->setProperty("FFrmNovo", QStringLiteral("TFrmNovaCompetencia"));
        return std::unique_ptr<TZQFrmSelOperadoraCompetencia>(dialog);
    }
    // Keeps the order of the grid, so one comparison covers both the filter and the sorting.
    static QStringList Linhas(const TZQFrmSelOperadoraCompetencia &d)
    {
        QStringList out;
        for (const auto &l : d.LinhasVisiveis())
            out << l.OperadoraID + QLatin1Char('/') + l.Trimestre;
        return out;
    }

    // Declared first and therefore destroyed last, after the members that may still depend on the
    // database file.
    TempFolder m_folder;
    QString m_db;
    // Not owned here: OpenAsDefault supplies it and CloseDefault ends it in TearDown, so a test
    // must not use it after that.
    TKVConnection *m_conn = nullptr;
    // Stands in for the message boxes: it gives the queued answers and records the texts, so no
    // test waits for a user except where a real interface is installed.
    ScriptedScope m_scope;
};

// ---- selection --------------------------------------------------------------

TEST_F(NavigationDialogs, SelectingWritesOpcaoRowOneAndTheVariables)
{
    InsertOperadoraComNome(QStringLiteral("111111"), QStringLiteral("202401"));
    InsertOperadoraComNome(QStringLiteral("222222"), QStringLiteral("202402"));
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202401"));
    // Two passes, because row 1 of opcao is stored in two ways: the first finds the table empty
    // and inserts, the second finds the row and updates it. Each pass picks the operator that is
    // not current, so a dialog that just kept the old pair would fail.
    for (int vez = 0; vez < 2; ++vez) {
        auto dialog = Selecao();
        ASSERT_NE(dialog, nullptr);
        const QString alvo = vez == 0 ? QStringLiteral("222222") : QStringLiteral("111111");
        const QString tri = vez == 0 ? QStringLiteral("202402") : QStringLiteral("202401");
        Modal([&](QWidget *w) {
            auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
            // A fatal assertion leaves only this lambda, not the test. Modal then closes the
            // window, so exec returns and the checks after it still run.
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Selecionar Operadora e Trimestre"));
            EXPECT_EQ(Child<QComboBox>(*d, u"cbxOperadora"_s)->currentData().toString(), Var("id_operadora"));
            Child<QComboBox>(*d, u"cbxOperadora"_s)->setCurrentIndex(0);
            ASSERT_TRUE(d->Posicionar(alvo, tri));
            Child<QPushButton>(d, u"btnOK"_s)->click();
        });
        // In these dialogs exec gives 1 for OK and 2 for Cancel or reject.
        EXPECT_EQ(dialog->exec(), 1);
        EXPECT_FALSE(dialog->property("FExcluiuAtual").toBool());
        EXPECT_EQ(Opcao(), alvo + QLatin1Char('/') + tri) << vez; // inserted, then updated
        EXPECT_EQ(Var("id_operadora"), alvo);
        EXPECT_EQ(Var("id_trimestre"), tri);
    }
    // Still one row after two selections, so the second pass did not add another.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from opcao")), 1);
}

// Cancel does not undo anything, it only ends the dialog without storing. A choice that Enter has
// already stored therefore stays in opcao and in the variables, although exec returns 2 in both
// blocks.
TEST_F(NavigationDialogs, CancellingKeepsOpcaoAndTheVariablesButEnterHasAlreadyStored)
{
    InsertOperadoraComNome(QStringLiteral("111111"), QStringLiteral("202401"));
    InsertOperadoraComNome(QStringLiteral("222222"), QStringLiteral("202402"));
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202401"));
    Exec(m_conn,
         {QStringLiteral("insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, '111111', '202401')")});
    {
        auto dialog = Selecao();
        Modal([](QWidget *w) {
            auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
            Child<QComboBox>(*d, u"cbxOperadora"_s)->setCurrentIndex(0);
            ASSERT_TRUE(d->Posicionar(QStringLiteral("222222"), QStringLiteral("202402")));
            Child<QPushButton>(d, u"btnCancel"_s)->click();
        });
        EXPECT_EQ(dialog->exec(), 2);
        EXPECT_EQ(Opcao(), QStringLiteral("111111/202401"));
        EXPECT_EQ(Var("id_operadora"), QStringLiteral("111111"));
        EXPECT_EQ(Var("id_trimestre"), QStringLiteral("202401"));
    }
    {
        // Enter in the list stores the choice and leaves the dialog open.
        auto dialog = Selecao();
        bool stillOpen = false;
        Modal([&](QWidget *w) {
            auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
            Child<QComboBox>(*d, u"cbxOperadora"_s)->setCurrentIndex(0);
            ASSERT_TRUE(d->Posicionar(QStringLiteral("222222"), QStringLiteral("202402")));
            // The key must reach the grid. Sent to the dialog itself, Enter could press a default
            // button and take the other path.
            Child<TKVGridView>(*d, u"cxGridSelecionarTrimestre"_s)->setFocus();
            SendKey(Child<TKVGridView>(*d, u"cxGridSelecionarTrimestre"_s), Qt::Key_Return);
            // Has to be read while the dialog is running: after exec it is closed in either case
            // and the value would prove nothing.
            stillOpen = d->isVisible();
            Child<QPushButton>(d, u"btnCancel"_s)->click();
        });
        EXPECT_EQ(dialog->exec(), 2);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(Opcao(), QStringLiteral("222222/202402"));
        EXPECT_EQ(Var("id_operadora"), QStringLiteral("222222"));
    }
}

// Without operadora rows each combo box holds its first entry alone, and both OK and Excluir are
// off. Enter in the grid does not go through those buttons, so it needs a check of its own: it
// warns and leaves opcao empty.
TEST_F(NavigationDialogs, EmptyDatabaseDisablesSelectionAndEnterWarns)
{
    auto dialog = Selecao();
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        EXPECT_TRUE(d->LinhasVisiveis().empty());
        EXPECT_EQ(Child<QComboBox>(*d, u"cbxOperadora"_s)->count(), 1);
        EXPECT_EQ(Child<QComboBox>(*d, u"cbxTrimestre"_s)->count(), 1);
        EXPECT_FALSE(Child<QPushButton>(d, u"btnOK"_s)->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(*d, u"btnExcluir"_s)->isEnabled());
        Child<TKVGridView>(*d, u"cxGridSelecionarTrimestre"_s)->setFocus();
        SendKey(Child<TKVGridView>(*d, u"cxGridSelecionarTrimestre"_s), Qt::Key_Return);
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    EXPECT_EQ(dialog->exec(), 2);
    EXPECT_EQ(m_scope.ui().LastText(),
              QStringLiteral("Selecione a Operadora e o trimestre. com os quais deseja Trabalhar !"));
    EXPECT_EQ(Opcao(), QString());
}

TEST_F(NavigationDialogs, FiltersOfTheSelectionDialog)
{
    for (const char *t : {"202301", "202302", "202303", "202304", "202401"})
        InsertOperadoraComNome(QStringLiteral("111111"), QLatin1String(t), QStringLiteral("ALFA"));
    for (const char *t : {"202303", "202304", "202401"})
        InsertOperadoraComNome(QStringLiteral("222222"), QLatin1String(t), QStringLiteral("BETA"));
    // No rows exist for 999999, so the dialog has no current operator to open on and lists the
    // rows of both others.
    SetCurrent(QStringLiteral("999999"), QStringLiteral("202401"));
    auto dialog = Selecao();
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        // "Últimos 4" is the default: the newest quarters of the lowest registration.
        EXPECT_TRUE(Child<QRadioButton>(*d, u"rbn4Ultimos"_s)->isChecked());
        EXPECT_FALSE(Child<QComboBox>(*d, u"cbxTrimestre"_s)->isEnabled());
        // Rows go up by operator and down by quarter, and the limit cuts the combined list. All 4
        // places go to 111111, whose fifth quarter, 202301, drops out.
        EXPECT_EQ(Linhas(*d), (QStringList{"111111/202401", "111111/202304", "111111/202303", "111111/202302"}));
        Child<QRadioButton>(*d, u"rbn8Ultimos"_s)->click();
        EXPECT_EQ(Linhas(*d).size(), 8);
        // 111111 fills rows 0 to 4 with its 5 quarters, so row 5 is the newest quarter of 222222.
        // The 5 + 3 stored rows are just the 8 that fit.
        EXPECT_EQ(Linhas(*d).at(5), QStringLiteral("222222/202401"));

        // "Especificar" with a quarter and every operator.
        Child<QRadioButton>(*d, u"rbnEspecificar"_s)->click();
        EXPECT_TRUE(Child<QComboBox>(*d, u"cbxTrimestre"_s)->isEnabled());
        EXPECT_EQ(Child<QComboBox>(*d, u"cbxTrimestre"_s)->currentIndex(), 0);
        QComboBox *trimestre = Child<QComboBox>(*d, u"cbxTrimestre"_s);
        // The entry is looked up by its stored value, 202303; the text shown for it is 2023/03.
        trimestre->setCurrentIndex(trimestre->findData(QStringLiteral("202303")));
        EXPECT_EQ(Child<QComboBox>(*d, u"cbxTrimestre"_s)->currentText(), QStringLiteral("2023/03"));
        EXPECT_EQ(Linhas(*d), (QStringList{"111111/202303", "222222/202303"}));
        // Back to "Últimos 8": the quarter is ignored.
        Child<QRadioButton>(*d, u"rbn8Ultimos"_s)->click();
        EXPECT_FALSE(Child<QComboBox>(*d, u"cbxTrimestre"_s)->isEnabled());
        EXPECT_EQ(Linhas(*d).size(), 8);

        // One operator only.
        const int beta = Child<QComboBox>(*d, u"cbxOperadora"_s)->findData(QStringLiteral("222222"));
        // The label sets the last digit, the check digit, apart: 222222 is shown as 22222-2.
        EXPECT_EQ(Child<QComboBox>(*d, u"cbxOperadora"_s)->itemText(beta), QStringLiteral("<22222-2> BETA"));
        Child<QComboBox>(*d, u"cbxOperadora"_s)->setCurrentIndex(beta);
        EXPECT_EQ(Linhas(*d), (QStringList{"222222/202401", "222222/202304", "222222/202303"}));
        Child<QRadioButton>(*d, u"rbnTodos"_s)->click();
        EXPECT_EQ(Linhas(*d).size(), 3);
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    dialog->exec();
}

// FExcluiuAtual tells the caller that the quarter it was working on no longer exists. The result
// of exec cannot say so: it is 2 here, the same as for a plain Cancel.
TEST_F(NavigationDialogs, DeletingTheCurrentQuarterSetsFExcluiuAtual)
{
    InsertOperadoraComNome(QStringLiteral("111111"), QStringLiteral("202401"));
    InsertOperadoraComNome(QStringLiteral("111111"), QStringLiteral("202402"));
    InsertOperadoraComNome(QStringLiteral("222222"), QStringLiteral("202401"));
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202401"));
    auto dialog = Selecao();
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        Child<QComboBox>(*d, u"cbxOperadora"_s)->setCurrentIndex(0);
        ASSERT_TRUE(d->Posicionar(QStringLiteral("111111"), QStringLiteral("202401")));
        // Queued before the click, because the question is asked and answered while the click is
        // still being handled.
        m_scope.ui().QueueAnswer(KVMsg::IdYes);
        Child<QPushButton>(*d, u"btnExcluir"_s)->click();
        EXPECT_TRUE(d->ExcluiuAtual());
        EXPECT_EQ(Linhas(*d), (QStringList{"111111/202402", "222222/202401"}));
        // Another quarter, answered No: nothing goes and the flag stays.
        ASSERT_TRUE(d->Posicionar(QStringLiteral("222222"), QStringLiteral("202401")));
        m_scope.ui().QueueAnswer(KVMsg::IdNo);
        Child<QPushButton>(*d, u"btnExcluir"_s)->click();
        EXPECT_EQ(Linhas(*d).size(), 2);
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    EXPECT_EQ(dialog->exec(), 2);
    EXPECT_TRUE(dialog->property("FExcluiuAtual").toBool());
    EXPECT_EQ(Count(QStringLiteral(
                  "select count(*) from operadora where id_operadora = '111111' and id_trimestre = '202401'")),
              0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from operadora")), 2);
}

// Counterpart of the test above: a row really is deleted, 1 of 2 is left, but the flag stays false
// because the deleted pair is not the one held in the variables.
TEST_F(NavigationDialogs, DeletingAnotherQuarterLeavesFExcluiuAtualFalse)
{
    InsertOperadoraComNome(QStringLiteral("111111"), QStringLiteral("202401"));
    InsertOperadoraComNome(QStringLiteral("222222"), QStringLiteral("202401"));
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202401"));
    auto dialog = Selecao();
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        Child<QComboBox>(*d, u"cbxOperadora"_s)->setCurrentIndex(0);
        ASSERT_TRUE(d->Posicionar(QStringLiteral("222222"), QStringLiteral("202401")));
        m_scope.ui().QueueAnswer(KVMsg::IdYes);
        Child<QPushButton>(*d, u"btnExcluir"_s)->click();
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    dialog->exec();
    EXPECT_FALSE(dialog->property("FExcluiuAtual").toBool());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from operadora")), 1);
}

TEST_F(NavigationDialogs, NewFollowedByCancelChangesNothing)
{
    InsertOperadoraComNome(QStringLiteral("111111"), QStringLiteral("202401"));
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202401"));
    auto dialog = Selecao();
    bool novoAberto = false;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        // Armed before the click on btnNovo, since that click returns only when the inner window
        // has closed. Steps for a second window always have to be nested like this, or nothing
        // would be there to close it.
        Modal([&](QWidget *n) {
            novoAberto = qobject_cast<TFrmNovaCompetencia *>(n) != nullptr;
            qobject_cast<QDialog *>(n)->reject();
        });
        Child<QPushButton>(*d, u"btnNovo"_s)->click();
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    EXPECT_EQ(dialog->exec(), 2);
    EXPECT_TRUE(novoAberto);
    EXPECT_EQ(Var("id_operadora"), QStringLiteral("111111"));
    EXPECT_EQ(Var("id_trimestre"), QStringLiteral("202401"));
    // opcao was empty at the start and is still empty: neither SetCurrent nor a cancelled creation
    // writes to it.
    EXPECT_EQ(Opcao(), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from operadora")), 1);
}

// A new quarter becomes current in the variables as soon as it is created, and cancelling the
// outer dialog does not take that back. opcao is not written by the creation, so it still names
// 202304 while the variables say 202401.
TEST_F(NavigationDialogs, NewWithOkThenCancelLeavesTheNewQuarterInTheVariablesOnly)
{
    InsertOperadoraComNome(QStringLiteral("419761"), QStringLiteral("202304"));
    SetCurrent(QStringLiteral("419761"), QStringLiteral("202304"));
    Exec(m_conn,
         {QStringLiteral("insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, '419761', '202304')")});
    // A service that does nothing is enough here: one must be registered for the save to succeed,
    // but the operadora row comes from the dialog itself.
    KVServiceRegistry::Register(ShellServices::NovoTrimestre,
                                [](const QString &, const QString &, const QString &, bool) {});
    auto dialog = Selecao();
    QStringList depois;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        Modal([&](QWidget *n) {
            auto *novo = qobject_cast<TFrmNovaCompetencia *>(n);
            ASSERT_NE(novo, nullptr);
            // Opened on the current operator, with its newest quarter's data.
            EXPECT_EQ(Child<QLineEdit>(*novo, u"dbeIdOperadora"_s)->text(), QStringLiteral("419761"));
            EXPECT_EQ(Child<QLineEdit>(*novo, u"dbeNome"_s)->text(), QStringLiteral("OPERADORA"));
            Child<QLineEdit>(*novo, u"dbeNome"_s)->setText(QStringLiteral("OPERADORA DE TESTE"));
            Child<QLineEdit>(*novo, u"dbeNomeFantasia"_s)->setText(QStringLiteral("OP"));
            Child<QLineEdit>(*novo, u"dbeIdNaturezaJuridica"_s)->setText(QStringLiteral("ASSOC"));
            Child<QLineEdit>(*novo, u"dbeIdModalidade"_s)->setText(QStringLiteral("COOPM"));
            Child<QLineEdit>(*novo, u"dbeIdSegmentacao"_s)->setText(QStringLiteral("ST"));
            QComboBox *trimestre = Child<QComboBox>(*novo, u"dbcTrimestre"_s);
            trimestre->setCurrentIndex(trimestre->findText(QStringLiteral("2024/01")));
            Child<QPushButton>(novo, u"btnOK"_s)->click();
        });
        Child<QPushButton>(*d, u"btnNovo"_s)->click();
        // Read between the two clicks, so it shows the list as the creation refreshed it, newest
        // quarter first.
        depois = Linhas(*d);
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    EXPECT_EQ(dialog->exec(), 2);
    EXPECT_EQ(depois, (QStringList{"419761/202401", "419761/202304"}));
    EXPECT_EQ(Var("id_operadora"), QStringLiteral("419761"));
    EXPECT_EQ(Var("id_trimestre"), QStringLiteral("202401"));
    EXPECT_EQ(Opcao(), QStringLiteral("419761/202304"));
}

// Creates 419761 for quarter (YYYY/QQ) through "Novo" of the open selection dialog d.
static void NovoPeloDialogo(TZQFrmSelOperadoraCompetencia &d, const QString &trimestre)
{
    // Only arms the steps; the click on btnNovo at the end of the function opens the form and
    // comes back once it has closed.
    Modal([&](QWidget *n) {
        auto *novo = qobject_cast<TFrmNovaCompetencia *>(n);
        ASSERT_NE(novo, nullptr);
        Child<QLineEdit>(*novo, u"dbeIdOperadora"_s)->setText(QStringLiteral("419761"));
        // Called directly in place of leaving the field. It can fill the form from a stored
        // quarter, so it must run before the other fields are set, or it could overwrite them.
        novo->CarregarUltimoTrimestre();
        Child<QLineEdit>(*novo, u"dbeCpfCnpj"_s)->setText(QStringLiteral("11222333000181"));
        Child<QLineEdit>(*novo, u"dbeNome"_s)->setText(QStringLiteral("OUTRA OPERADORA"));
        Child<QLineEdit>(*novo, u"dbeNomeFantasia"_s)->setText(QStringLiteral("OUTRA"));
        Child<QLineEdit>(*novo, u"dbeIdNaturezaJuridica"_s)->setText(QStringLiteral("ASSOC"));
        Child<QLineEdit>(*novo, u"dbeIdModalidade"_s)->setText(QStringLiteral("COOPM"));
        Child<QLineEdit>(*novo, u"dbeIdSegmentacao"_s)->setText(QStringLiteral("ST"));
        QComboBox *lista = Child<QComboBox>(*novo, u"dbcTrimestre"_s);
        // findText gives -1 when the quarter is not on offer, which would leave the combo box
        // without a selection. The text must therefore match the list's YYYY/QQ form exactly.
        lista->setCurrentIndex(lista->findText(trimestre));
        Child<QPushButton>(novo, u"btnOK"_s)->click();
        // A refused or failed save leaves the form open. Checking it here reports the cause at
        // once, before Modal closes the form and hides it.
        EXPECT_FALSE(novo->isVisible()) << "the new quarter was not created";
    });
    Child<QPushButton>(d, u"btnNovo"_s)->click();
}

// The filter stood on 111111 and would hide the new row. The dialog must move it to 419761 by
// itself, so that the list holds just the new quarter and has it focused.
TEST_F(NavigationDialogs, AnotherOperatorCreatedByNewIsListedAndFocusedAtOnce)
{
    InsertOperadoraComNome(QStringLiteral("111111"), QStringLiteral("202304"));
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202304"));
    KVServiceRegistry::Register(ShellServices::NovoTrimestre,
                                [](const QString &, const QString &, const QString &, bool) {});
    auto dialog = Selecao();
    QString atual, operadoraDoFiltro;
    QStringList linhas;
    int operadoras = 0;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        // The list opens on the current operator only.
        ASSERT_EQ(Linhas(*d), QStringList{"111111/202304"});
        NovoPeloDialogo(*d, QStringLiteral("2024/01"));
        linhas = Linhas(*d);
        // Falls back to an empty string when no row is focused, so the test fails on the
        // comparison below and does not dereference a null row.
        atual = d->LinhaAtual() ? d->LinhaAtual()->OperadoraID + u'/' + d->LinhaAtual()->Trimestre : QString();
        operadoraDoFiltro = Child<QComboBox>(*d, u"cbxOperadora"_s)->currentData().toString();
        operadoras = Child<QComboBox>(*d, u"cbxOperadora"_s)->count();
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    dialog->exec();
    EXPECT_EQ(operadoras, 3); // "Todos" and both operators
    EXPECT_EQ(operadoraDoFiltro, QStringLiteral("419761"));
    EXPECT_EQ(linhas, QStringList{"419761/202401"});
    EXPECT_EQ(atual, QStringLiteral("419761/202401"));
}

TEST_F(NavigationDialogs, ANewQuarterOlderThanTheNewestShownIsShownAndFocused)
{
    for (const char *t : {"202301", "202302", "202303", "202304", "202401"})
        InsertOperadoraComNome(QStringLiteral("419761"), QLatin1String(t));
    SetCurrent(QStringLiteral("419761"), QStringLiteral("202401"));
    KVServiceRegistry::Register(ShellServices::NovoTrimestre,
                                [](const QString &, const QString &, const QString &, bool) {});
    auto dialog = Selecao();
    QString atual;
    bool todos = false;
    int linhas = 0;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        NovoPeloDialogo(*d, QStringLiteral("2015/04"));
        atual = d->LinhaAtual() ? d->LinhaAtual()->OperadoraID + u'/' + d->LinhaAtual()->Trimestre : QString();
        todos = Child<QRadioButton>(*d, u"rbnTodos"_s)->isChecked();
        linhas = static_cast<int>(Linhas(*d).size());
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    dialog->exec();
    EXPECT_EQ(atual, QStringLiteral("419761/201504"));
    EXPECT_TRUE(todos);
    EXPECT_EQ(linhas, 6);
}

TEST_F(NavigationDialogs, DeletingAsksWithNoAsTheDefaultSoThatEnterKeepsTheQuarter)
{
    InsertOperadoraComNome(QStringLiteral("111111"), QStringLiteral("202401"));
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202401"));
    // The program's own question box, as the user meets it.
    std::unique_ptr<IKVUserInterface> roteiro = KVUserInterface::Install(std::make_unique<TKVWidgetUserInterface>());
    // Install returns the interface that was active, and the guard puts it back on every way out
    // of the test, a failed assertion included. Otherwise later questions would open real message
    // boxes and wait for a user.
    const auto devolver = qScopeGuard([&] { KVUserInterface::Install(std::move(roteiro)); });
    auto dialog = Selecao();
    bool padraoNao = false;
    QString pergunta;
    QStringList depois;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        Modal([&](QWidget *b) {
            auto *box = qobject_cast<QMessageBox *>(b);
            ASSERT_NE(box, nullptr);
            pergunta = box->windowTitle();
            // Return presses the default button, so this explains the result below: No is taken,
            // the row stays and the flag remains false.
            padraoNao = box->defaultButton() == box->button(QMessageBox::No);
            SendKey(box, Qt::Key_Return);
        });
        Child<QPushButton>(*d, u"btnExcluir"_s)->click();
        depois = Linhas(*d);
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    dialog->exec();
    EXPECT_EQ(pergunta, QStringLiteral("Excluir"));
    EXPECT_TRUE(padraoNao);
    EXPECT_EQ(depois, QStringList{"111111/202401"});
    EXPECT_FALSE(dialog->property("FExcluiuAtual").toBool());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from operadora")), 1);
}

TEST_F(NavigationDialogs, NewWithAnUnregisteredClassShowsTheRouterMessage)
{
    auto dialog = Selecao();
    // Replaces the name set by Selecao with one that is not registered. No inner Modal is armed
    // because no window opens; the click on btnCancel afterwards shows that the dialog still
    // works.
    dialog->setProperty("FFrmNovo", QStringLiteral("TSemJanela"));
    Modal([](QWidget *w) {
        auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w);
        Child<QPushButton>(*d, u"btnNovo"_s)->click();
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    dialog->exec();
    EXPECT_EQ(m_scope.ui().LastText(), TKVViewRouter::NotFoundMessage(QStringLiteral("TSemJanela")));
}

// ---- new operator and quarter --------------------------------------------

class NovaCompetencia : public NavigationDialogs {
protected:
    // Fills a valid new operator for 2024/01 and presses OK.
    static void Preencher(TFrmNovaCompetencia &d, const QString &registro = QStringLiteral("654329"))
    {
        // Keeps the order of NovoPeloDialogo: registration, load, then the other fields. The click
        // on btnOK is left to the caller, who can first change the one field or box the test is
        // about.
        Child<QLineEdit>(d, u"dbeIdOperadora"_s)->setText(registro);
        d.CarregarUltimoTrimestre();
        Child<QLineEdit>(d, u"dbeCpfCnpj"_s)->setText(QStringLiteral("11222333000181"));
        Child<QLineEdit>(d, u"dbeNome"_s)->setText(QStringLiteral("NOVA OPERADORA"));
        Child<QLineEdit>(d, u"dbeNomeFantasia"_s)->setText(QStringLiteral("NOVA"));
        Child<QLineEdit>(d, u"dbeIdNaturezaJuridica"_s)->setText(QStringLiteral("ASSOC"));
        Child<QLineEdit>(d, u"dbeIdModalidade"_s)->setText(QStringLiteral("COOPM"));
        Child<QLineEdit>(d, u"dbeIdSegmentacao"_s)->setText(QStringLiteral("ST"));
        QComboBox *trimestre = Child<QComboBox>(d, u"dbcTrimestre"_s);
        trimestre->setCurrentIndex(trimestre->findText(QStringLiteral("2024/01")));
    }
    // A snapshot from inside the service call: its arguments, the two variables and the number of
    // operadora rows. Compared with the state after exec, it shows what was in place during the
    // call and then taken back.
    struct Chamada {
        QString operadora, trimestre, modalidade, varOperadora, varTrimestre;
        bool copiar = false;
        int linhas = 0;
    };
};

TEST_F(NovaCompetencia, FailingCreationLeavesNoRowAndTheOldVariables)
{
    InsertOperadoraComNome(QStringLiteral("111111"), QStringLiteral("202304"));
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202304"));
    Chamada chamada;
    // The snapshot finds 1 operadora row and the new pair in the variables, so the dialog sets up
    // both before it calls the service. When the service throws, both must return to their old
    // state.
    KVServiceRegistry::Register(
        ShellServices::NovoTrimestre, [&](const QString &op, const QString &tri, const QString &mod, bool copiar) {
            chamada = {op,
                       tri,
                       mod,
                       Var("id_operadora"),
                       Var("id_trimestre"),
                       copiar,
                       Count(QStringLiteral("select count(*) from operadora where id_operadora = '654329'"))};
            // Written by the service and not by the dialog, into another table: its absence at the
            // end shows that the undo also covers the work of the service.
            Exec(m_conn,
                 {QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values "
                                 "('654329', '202401', '11222333000181', 'parcial')")});
            throw EKVError(QStringLiteral("Falha ao criar o quadro."));
        });
    TFrmNovaCompetencia dialog;
    // -1 would mean that the steps never got past the click; 0 stands for a form that is still
    // open.
    int result = -1;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TFrmNovaCompetencia *>(w);
        Preencher(*d);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        result = d->isVisible() ? 0 : d->result();
        // The failure leaves the form open for another try, so the test has to close it for exec
        // to return.
        d->reject();
    });
    dialog.exec();
    EXPECT_EQ(result, 0); // stays open
    EXPECT_EQ(chamada.operadora, QStringLiteral("654329"));
    EXPECT_EQ(chamada.trimestre, QStringLiteral("202401"));
    EXPECT_EQ(chamada.modalidade, QStringLiteral("COOPM"));
    EXPECT_TRUE(chamada.copiar);
    EXPECT_EQ(chamada.varOperadora, QStringLiteral("654329"));
    EXPECT_EQ(chamada.varTrimestre, QStringLiteral("202401"));
    EXPECT_EQ(chamada.linhas, 1);
    EXPECT_EQ(m_scope.ui().LastText(), QStringLiteral("Erro ao salvar os dados.\r\nFalha ao criar o quadro."));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from operadora where id_operadora = '654329'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from controlada")), 0);
    EXPECT_EQ(Var("id_operadora"), QStringLiteral("111111"));
    EXPECT_EQ(Var("id_trimestre"), QStringLiteral("202304"));
}

TEST_F(NovaCompetencia, WithoutTheCreationServiceNothingIsWritten)
{
    // A missing service is handled as a failed save: the message starts with the same line as when
    // the service throws, no operadora row is left and the variables keep the old pair.
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202304"));
    TFrmNovaCompetencia dialog;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TFrmNovaCompetencia *>(w);
        Preencher(*d);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        d->reject();
    });
    EXPECT_EQ(dialog.exec(), 2);
    EXPECT_TRUE(m_scope.ui().LastText().startsWith(QStringLiteral("Erro ao salvar os dados.\r\nO serviço")));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from operadora")), 0);
    EXPECT_EQ(Var("id_operadora"), QStringLiteral("111111"));
}

TEST_F(NovaCompetencia, CreatesTheQuarterAndWarnsOfTheMissingPreviousOne)
{
    // The gap is a warning and not a refusal: 2024/01 has no 2023/04 before it, yet the quarter is
    // created and exec returns 1.
    SetCurrent(QStringLiteral("111111"), QStringLiteral("202304"));
    int chamadas = 0;
    KVServiceRegistry::Register(ShellServices::NovoTrimestre,
                                [&](const QString &, const QString &, const QString &, bool copiar) {
                                    ++chamadas;
                                    EXPECT_FALSE(copiar);
                                });
    TFrmNovaCompetencia dialog;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TFrmNovaCompetencia *>(w);
        // A short registration is padded with zeros to six digits, 1236 to 001236, and the padded
        // form is what reaches the table and the variables.
        Preencher(*d, QStringLiteral("1236"));
        EXPECT_EQ(Child<QLineEdit>(*d, u"dbeIdOperadora"_s)->text(), QStringLiteral("001236"));
        // The box reaches the service as copiar. Left as the form opens it is true, as the failing
        // creation above shows, so it has to be cleared here to test the other value.
        Child<QCheckBox>(*d, u"chkTrimestreAnterior"_s)->setChecked(false);
        Child<QPushButton>(d, u"btnOK"_s)->click();
    });
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(m_scope.ui().History().back().caption, QStringLiteral("Trimestre anterior não cadastrado"));
    EXPECT_TRUE(
        m_scope.ui().LastText().startsWith(QStringLiteral("O trimestre anterior 2023/04 não está cadastrado.")));
    // The e-mail was not filled in and must be stored as null, not as an empty string. coalesce
    // makes the difference visible, and without it a null would turn the whole joined text into
    // null.
    EXPECT_EQ(Scalar(m_conn,
                     QStringLiteral("select nome || '|' || usar_de_para || '|' || coalesce(email, '<null>') "
                                    "from operadora where id_operadora = '001236' and id_trimestre = '202401'")),
              QStringLiteral("NOVA OPERADORA|Não|<null>"));
    EXPECT_EQ(Var("id_operadora"), QStringLiteral("001236"));
    EXPECT_EQ(Var("id_trimestre"), QStringLiteral("202401"));
}

TEST_F(NovaCompetencia, BusinessRulesRefuseBadDataAndWriteNothing)
{
    // The very pair that Preencher enters, 654329 for 2024/01, so the first OK runs into the rule
    // against duplicates.
    InsertOperadoraComNome(QStringLiteral("654329"), QStringLiteral("202401"));
    bool chamado = false;
    KVServiceRegistry::Register(ShellServices::NovoTrimestre,
                                [&](const QString &, const QString &, const QString &, bool) { chamado = true; });
    TFrmNovaCompetencia dialog;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TFrmNovaCompetencia *>(w);
        // Leaving the registration fills the form from the operator's newest stored quarter.
        Child<QLineEdit>(*d, u"dbeIdOperadora"_s)->setText(QStringLiteral("654329"));
        d->CarregarUltimoTrimestre();
        EXPECT_EQ(Child<QLineEdit>(*d, u"dbeNome"_s)->text(), QStringLiteral("OPERADORA"));
        // Only the digits are compared, because the field may show the number with separators.
        EXPECT_EQ(
            QString(Child<QLineEdit>(*d, u"dbeCpfCnpj"_s)->text()).remove(QRegularExpression(QStringLiteral("\\D"))),
            QStringLiteral("11222333000181"));
        Preencher(*d);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // 12AB is not a number and becomes 000000, which counts as no registration at all. That
        // leads to the second alert, "não foi informado", and not to one about a wrong number.
        Child<QLineEdit>(*d, u"dbeIdOperadora"_s)->setText(QStringLiteral("12AB"));
        d->CarregarUltimoTrimestre();
        EXPECT_EQ(Child<QLineEdit>(*d, u"dbeIdOperadora"_s)->text(), QStringLiteral("000000"));
        Child<QPushButton>(d, u"btnOK"_s)->click();
        d->reject();
    });
    EXPECT_EQ(dialog.exec(), 2);
    EXPECT_FALSE(chamado);
    // Other kinds of message also land in the history, so only the alerts are collected before
    // they are counted.
    QStringList alertas;
    for (const auto &s : m_scope.ui().History())
        if (s.kind == QLatin1String("alert"))
            alertas << s.text;
    ASSERT_EQ(alertas.size(), 2);
    EXPECT_TRUE(alertas.at(0).contains(QStringLiteral("A Operadora e o Trimestre Informado já Existem !")));
    EXPECT_TRUE(alertas.at(1).contains(QStringLiteral("O Registro ANS não foi informado.")));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from operadora")), 1);
}

TEST_F(NovaCompetencia, ARegistrationWithAWrongCheckDigitIsRefused)
{
    QStringList criados;
    KVServiceRegistry::Register(ShellServices::NovoTrimestre,
                                [&](const QString &op, const QString &, const QString &, bool) { criados << op; });
    TFrmNovaCompetencia dialog;
    // Noted between the two attempts, because the second one succeeds and closes the form.
    bool abertoDepoisDoErrado = false;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TFrmNovaCompetencia *>(w);
        // 41976-1 is the right digit of 41976: 41976-2 is refused, nothing is written.
        Preencher(*d, QStringLiteral("419762"));
        Child<QPushButton>(d, u"btnOK"_s)->click();
        abertoDepoisDoErrado = d->isVisible();
        // Second attempt in the same open form: a refusal must not leave anything behind that
        // blocks the corrected number.
        Preencher(*d, QStringLiteral("419761"));
        Child<QPushButton>(d, u"btnOK"_s)->click();
    });
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_TRUE(abertoDepoisDoErrado);
    QStringList alertas;
    for (const auto &s : m_scope.ui().History())
        if (s.kind == QLatin1String("alert"))
            alertas << s.text;
    ASSERT_EQ(alertas.size(), 1);
    EXPECT_TRUE(alertas.front().startsWith(QStringLiteral("O Registro ANS informado é inválido.")))
        << alertas.front().toStdString();
    // The service was called once, for the right number alone, so the check digit is tested before
    // anything is created.
    EXPECT_EQ(criados, QStringList{QStringLiteral("419761")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from operadora where id_operadora = '419762'")), 0);
    EXPECT_EQ(Count(QStringLiteral(
                  "select count(*) from operadora where id_operadora = '419761' and id_trimestre = '202401'")),
              1);
}

TEST_F(NovaCompetencia, OnlineLookupFillsTheFormFromTheLoopbackServer)
{
    // Starts before the settings below because the address needs its port; if it did not start,
    // the assertion ends the test here. Everything stays on the loopback address, so no outside
    // service is needed.
    TPythonServer server(
        QStringLiteral("net_http_server.py"),
        {QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--password"), QStringLiteral("p")});
    ASSERT_TRUE(server.ok()) << server.errors().toStdString();
    TEnvSetting address(KVNetSettings::APIServerAddress, QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    TEnvSetting user(KVNetSettings::APIServerUser, QStringLiteral("u"));
    TEnvSetting password(KVNetSettings::APIServerPassword, QStringLiteral("p"));
    TFrmNovaCompetencia dialog;
    Modal([&](QWidget *w) {
        auto *d = qobject_cast<TFrmNovaCompetencia *>(w);
        // The registration is still empty, so the click must end in a message before there is
        // anything to look up.
        d->btnOperadoraNuvemClick();
        EXPECT_EQ(m_scope.ui().History().back().caption, QStringLiteral("Registro ANS Não Informado"));

        Child<QLineEdit>(*d, u"dbeIdOperadora"_s)->setText(QStringLiteral("12345-6"));
        // Filled in on purpose so that the lookup has something to clear: the code must end up
        // empty and its label "?", not keep a value that belongs to earlier input.
        Child<QLineEdit>(*d, u"dbeIdNaturezaJuridica"_s)->setText(QStringLiteral("ASSOC"));
        d->btnOperadoraNuvemClick();
        EXPECT_EQ(Child<QLineEdit>(*d, u"dbeNome"_s)->text(), QStringLiteral("Operadora Exemplo S.A."));
        EXPECT_EQ(Child<QLineEdit>(*d, u"dbeNomeFantasia"_s)->text(), QStringLiteral("Exemplo Saude"));
        EXPECT_EQ(
            QString(Child<QLineEdit>(*d, u"dbeCpfCnpj"_s)->text()).remove(QRegularExpression(QStringLiteral("\\D"))),
            QStringLiteral("11222333000181"));
        EXPECT_EQ(Child<QLineEdit>(*d, u"dbeIdNaturezaJuridica"_s)->text(), QString());
        EXPECT_EQ(Child<QLabel>(*d, u"pNaturezaJuridica"_s)->text(), QStringLiteral("?"));
        // Read from the dialog's own table and not from a widget, to show that the lookup also
        // reaches the data behind the form.
        EXPECT_EQ(d->vtTable.FieldByName(QStringLiteral("id_uf")).toString(), QStringLiteral("SP"));
        EXPECT_TRUE(Child<QToolButton>(*d, u"btnOperadoraNuvem"_s)->isEnabled());

        // No operator behind the registration: the form keeps its data.
        const size_t antes = m_scope.ui().History().size();
        Child<QLineEdit>(*d, u"dbeIdOperadora"_s)->setText(QStringLiteral("999999"));
        d->btnOperadoraNuvemClick();
        EXPECT_EQ(m_scope.ui().History().size(), antes + 1);
        EXPECT_EQ(Child<QLineEdit>(*d, u"dbeNome"_s)->text(), QStringLiteral("Operadora Exemplo S.A."));

        // A firewall page goes to the API error box.
        Child<QLineEdit>(*d, u"dbeIdOperadora"_s)->setText(QStringLiteral("403403"));
        d->btnOperadoraNuvemClick();
        EXPECT_EQ(Child<QLineEdit>(*d, u"dbeNome"_s)->text(), QStringLiteral("Operadora Exemplo S.A."));
        d->reject();
    });
    dialog.exec();
}

} // namespace

} // namespace navigation_dialogs_test
