/*
 * Drives the monthly trial-balance window and its dialogs as a user would, by clicks and typed
 * cells, then compares the stored rows and the message boxes with what is expected. The tests
 * share a fixture that creates the period and its chart of accounts before each of them. Stored
 * amounts are read back with Conta and Linhas, and the boxes shown are read from
 * door.ui().History(). A box that asks a question takes its answer from a queue, so QueueAnswer
 * has to come before the action that asks.
 */
#include "monthly/ui/balance/ato_cooperativo_cria_view.h"
#include "monthly/ui/balance/balancete_mensal_controller.h"
#include "monthly/ui/balance/balancete_mensal_grade_model.h"
#include "monthly/ui/balance/balancete_mensal_incluir_conta_view.h"
#include "monthly/ui/balance/balancete_mensal_view.h"
#include "monthly/ui/balance/copia_saldo_anterior_mensal_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_windows_widgets.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace balancete_mensal_view_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class BalanceteMensalView : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        CriarPeriodoComPlano();
    }
    // Types the text into the cell of the account and field, as the grid's editor posts it.
    static void digitar(TBalanceteMensalView &v, const QString &conta, int coluna, const QString &texto)
    {
        const int row = v.Modelo()->LinhaDaConta(conta);
        // A failed ASSERT here returns from this helper only; the calling test carries on with
        // nothing typed.
        ASSERT_GE(row, 0) << conta.toStdString();
        // The result of setData is not checked, because some tests type values that are refused
        // and judge them by the message and the stored row.
        v.Modelo()->setData(v.Modelo()->index(row, coluna), texto, Qt::EditRole);
        QCoreApplication::processEvents();
    }
    // Grid columns that take typed amounts. Column 2 is the description and column 6, the last, is
    // the closing balance.
    static constexpr int kSaldoInicial = 3;
    static constexpr int kDebito = 4;
    static constexpr int kCredito = 5;
};

TEST_F(BalanceteMensalView, TypingADebitStoresTheClosingBalanceAndTheParents)
{
    // The amounts are opening balance, debit, credit and closing balance, and they agree at the
    // start: 50 + 0 - 30 = 20.
    Gravar(kId, u"111111111"_s, "50", "0", "30", "20");
    TBalanceteMensalView v;
    v.show();
    EXPECT_EQ(v.Modelo()->LinhasDoGrupo().front().Conta.Conta, u"1"_s);
    digitar(v, u"111111111"_s, kDebito, u"100"_s);
    // The closing balance follows the typed debit: 50 + 100 - 30 = 120.
    EXPECT_EQ(Conta(kId, u"111111111"_s).saldoFinal, V("120"));
    EXPECT_EQ(Conta(kId, u"1"_s).debito, V("100"));
    const int row = v.Modelo()->LinhaDaConta(u"111111111"_s);
    // The grid must show the new closing balance without being reloaded by the test.
    EXPECT_EQ(v.Modelo()->data(v.Modelo()->index(row, 6)).toString(), u"120.00"_s);
    EXPECT_TRUE(door.ui().History().empty());
}

// What the quarterly window set for its quarter is not shown as the period's own:
// a new, empty period names no origin.
TEST_F(BalanceteMensalView, TheStatusBarNamesNoOriginOfTheOpenQuarter)
{
    TKVApplication *app = TKVApplication::GetInstance();
    // Empties both application variables when the test ends, however it ends, since the
    // TKVApplication instance is shared with other tests. It is declared before the view, so the
    // view is destroyed first.
    struct TDevolve {
        TKVApplication *app;
        ~TDevolve()
        {
            app->SetVar(KVAppVars::OrigemBalancete, QString());
            app->SetVar(KVAppVars::DigitoBalancete, QString());
        }
    } devolve{app};
    // Both values are planted so that a window reading them would show text the loop below looks
    // for.
    app->SetVar(KVAppVars::OrigemBalancete, u"Importado"_s);
    app->SetVar(KVAppVars::DigitoBalancete, u"9"_s);
    TBalanceteMensalView v;
    v.show();
    // findChildren searches the whole widget tree, so labels nested in panels or the status bar
    // are checked too.
    for (const QLabel *l : v.findChildren<QLabel *>()) {
        EXPECT_FALSE(l->text().contains(u"Origem"_s)) << l->text().toStdString();
        EXPECT_FALSE(l->text().contains(u"Importado"_s)) << l->text().toStdString();
        EXPECT_FALSE(l->text().startsWith(u"Dígitos"_s)) << l->text().toStdString();
    }
    EXPECT_TRUE(Child<QLabel>(v, u"lblLegenda"_s)->isVisible());
}

TEST_F(BalanceteMensalView, ANegativeCreditIsStoredPositiveAndRefusalsAreShown)
{
    TBalanceteMensalView v;
    v.show();
    // The group is switched first, because digitar needs the account to have a row in the model.
    Child<QRadioButton>(v, u"rbPassivo"_s)->click();
    digitar(v, u"211111111"_s, kCredito, u"-10"_s);
    // The sign is dropped rather than refused: -10 typed as a credit is stored as 10.
    EXPECT_EQ(Conta(kId, u"211111111"_s).credito, V("10"));

    Child<QRadioButton>(v, u"rbAtivo"_s)->click();
    // A 13-digit account of the assets group takes no amounts; the message points to the 9-digit
    // ones.
    digitar(v, u"1211111110001"_s, kSaldoInicial, u"5"_s);
    // Stops the test when no box was shown, because back() on an empty history is undefined.
    ASSERT_FALSE(door.ui().History().empty());
    EXPECT_EQ(door.ui().History().back().caption, u"Atenção"_s);
    EXPECT_EQ(door.ui().History().back().text,
              u"Esta conta não permite lançamento, somente as contas Analíticas de 9 dígitos"_s);
    // The 9-digit account is refused as well, for another reason: the chart has 1211111110001
    // beneath it.
    digitar(v, u"121111111"_s, kSaldoInicial, u"5"_s);
    EXPECT_EQ(door.ui().History().back().text,
              u"Não pode lançar nesta conta 121111111 pois ela possui conta de nível superior."_s);
    EXPECT_EQ(Conta(kId, u"121111111"_s).saldoAnterior, V("0"));
}

TEST_F(BalanceteMensalView, IncludeAndDeleteOnlyForRevenueAndExpense)
{
    TBalanceteMensalView v;
    v.show();
    // True only when both actions are enabled, so a false result means that at least one of them
    // is disabled.
    const auto habilitadas = [&v] {
        return v.Acao(u"actIncluirConta"_s)->isEnabled() && v.Acao(u"actExcluirConta"_s)->isEnabled();
    };
    EXPECT_FALSE(habilitadas());
    Child<QRadioButton>(v, u"rbPassivo"_s)->click();
    EXPECT_FALSE(habilitadas());
    Child<QRadioButton>(v, u"rbReceita"_s)->click();
    EXPECT_TRUE(habilitadas());
    Child<QRadioButton>(v, u"rbDespesa"_s)->click();
    EXPECT_TRUE(habilitadas());
    // The 13-digit account is reached while the expense group is the one selected.
    EXPECT_TRUE(v.IrParaConta(u"4615111110001"_s));
}

TEST_F(BalanceteMensalView, ActAccountsAreForCooperativesOnly)
{
    // The controller is used without a window. The refusal returns 0 as the number of accounts and
    // explains itself in a box.
    TBalanceteMensalController c;
    EXPECT_EQ(c.CriarContaAtoCooperativo(), 0);
    EXPECT_EQ(door.ui().History().back().text,
              u"A criação de contas de Atos Cooperativos, é somente para Cooperativas."_s);
}

TEST_F(BalanceteMensalView, NoToTheRecalculationChangesNothing)
{
    // The closing balance is deliberately out of step: 50 + 0 - 0 should give 50, not 0. A
    // recalculation that ran despite the No would therefore alter the row and fail the comparison.
    Gravar(kId, u"111111111"_s, "50", "0", "0", "0");
    const QList<Linha> antes = Linhas(kId);
    door.ui().QueueAnswer(KVMsg::IdNo);
    TBalanceteMensalView v;
    v.show();
    v.RecalcularSaldos();
    // The question is still the last box, so no success message followed it.
    EXPECT_EQ(door.ui().History().back().caption, u"Recalcular Saldos"_s);
    EXPECT_EQ(Linhas(kId), antes);
}

TEST_F(BalanceteMensalView, YesRecalculatesAndSaysSo)
{
    Gravar(kId, u"111111111"_s, "50", "0", "0", "0");
    door.ui().QueueAnswer(KVMsg::IdYes);
    TBalanceteMensalView v;
    v.show();
    v.RecalcularSaldos();
    EXPECT_EQ(door.ui().History().back().text, u"Recálculo concluído com sucesso."_s);
    // The stored closing balance of 0 is corrected to 50, and the same amount reaches the top
    // account.
    EXPECT_EQ(Conta(kId, u"111111111"_s).saldoFinal, V("50"));
    EXPECT_EQ(Conta(kId, u"1"_s).saldoFinal, V("50"));
}

TEST_F(BalanceteMensalView, DeletingOneOfTwoAccountsTakesItsAmountsOffTheParents)
{
    Gravar(kId, u"111111112"_s, "0");
    TBalanceteMensalView v;
    v.show();
    // Typing, unlike Gravar, also carries the 40 up to the parents, which gives the deletion
    // something to take off.
    digitar(v, u"111111111"_s, kSaldoInicial, u"40"_s);
    door.ui().QueueAnswer(KVMsg::IdYes);
    Child<QRadioButton>(v, u"rbAtivo"_s)->click();
    // ExcluirConta takes no argument and works on the current row, so the test must not go on if
    // the account was not found.
    ASSERT_TRUE(v.IrParaConta(u"111111111"_s));
    v.ExcluirConta();
    // Conta gives a row with an empty account code when nothing is stored for that account.
    EXPECT_EQ(Conta(kId, u"111111111"_s).conta, QString());
    EXPECT_EQ(Conta(kId, u"1"_s).saldoAnterior, V("0"));
    EXPECT_EQ(v.Modelo()->LinhaDaConta(u"111111111"_s), -1);
}

TEST_F(BalanceteMensalView, TheCopyIsOfferedOnlyWhenThePreviousPeriodExists)
{
    // January looks back to a quarter and later months to a month: 202401 expects 2023T4, while
    // 202402 expects 2024/01.
    const struct {
        const char *id;
        const char *anterior;
    } casos[] = {{"123456202401", "2023T4"}, {"123456202402", "2024/01"}};
    for (const auto &c : casos) {
        TCopiaSaldoAnteriorMensalView d(QString::fromLatin1(c.id));
        d.show();
        EXPECT_EQ(Child<QLineEdit>(d, u"edtCompetenciaAnterior"_s)->text(), QString::fromLatin1(c.anterior));
        EXPECT_FALSE(Child<QPushButton>(d, u"btnOK"_s)->isEnabled()) << c.id;
        EXPECT_EQ(Child<QLabel>(d, u"lblFeedback"_s)->text(),
                  u"Não existe a Competência "_s + QString::fromLatin1(c.anterior));
    }
    // Creates both predecessors, the quarter for January and the month for February, so the same
    // cases now have to enable the button.
    AddQuarter(db, kReg, u"202304"_s);
    InserirPeriodo(kReg, u"202401"_s);
    // Only the closing balance is not zero, so the 70 expected as opening balance at the end can
    // have come from no other amount.
    Gravar(u"123456202401"_s, u"111111111"_s, "0", "0", "0", "70");
    for (const auto &c : casos) {
        TCopiaSaldoAnteriorMensalView d(QString::fromLatin1(c.id));
        d.show();
        EXPECT_TRUE(Child<QPushButton>(d, u"btnOK"_s)->isEnabled()) << c.id;
    }
    TCopiaSaldoAnteriorMensalView d(kId);
    d.show();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(door.ui().History().back().text, u"Os Saldos Anteriores foram copiados com sucesso."_s);
    EXPECT_EQ(Conta(kId, u"111111111"_s).saldoAnterior, V("70"));
}

// At the width the monthly window gives it on a 1280-pixel screen, every column is
// in view, Saldo Final the last, and the description keeps its room.
TEST_F(BalanceteMensalView, EveryColumnFitsTheWidthOfA1280Screen)
{
    // The panel of the monthly window beside its navigation list.
    QWidget painel;
    painel.resize(1060, 640);
    painel.show();
    auto *v = KVWindows::ShowFormInPanel<TBalanceteMensalView>(&painel);
    QCoreApplication::processEvents();
    // The measurements below mean nothing unless the form really fills the panel.
    ASSERT_EQ(v->width(), 1060);
    auto *grade = Child<TKVGridView>(*v, u"cxGrid"_s);
    QHeaderView *cabecalho = grade->horizontalHeader();
    const int ultima = cabecalho->count() - 1;
    EXPECT_EQ(grade->model()->headerData(ultima, Qt::Horizontal).toString(), u"Saldo Final"_s);
    // A maximum of 0 means there is nothing to scroll to sideways.
    EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
    // The right edge of the last column, its position plus its size, must lie inside the viewport.
    EXPECT_LE(cabecalho->sectionViewportPosition(ultima) + cabecalho->sectionSize(ultima), grade->viewport()->width());
    EXPECT_GE(cabecalho->sectionSize(2), 300);
    // Covers the amount columns, from the opening balance to the closing balance.
    for (int c = 3; c <= ultima; ++c)
        EXPECT_GE(cabecalho->sectionSize(c), 120) << c;
}

// The copy's header, with its warning that the opening balances are replaced, is
// shown whole at the window's size and when the window is made narrower.
TEST_F(BalanceteMensalView, TheCopyHeaderIsShownWhole)
{
    TCopiaSaldoAnteriorMensalView d(kId);
    d.show();
    auto *cabecalho = Child<QLabel>(d, u"HTMLabel"_s);
    EXPECT_TRUE(cabecalho->text().contains(u"serão substituídos permanentemente."_s));
    // The list takes d.width() before the loop starts, so the resizing inside it does not change
    // the first width.
    for (const int largura : {d.width(), 420}) {
        SCOPED_TRACE(largura);
        d.resize(largura, d.height());
        QCoreApplication::processEvents();
        // heightForWidth gives the height the wrapped text needs at the current width; a smaller
        // label would cut the text off.
        EXPECT_GE(cabecalho->height(), cabecalho->heightForWidth(cabecalho->width()));
    }
}

TEST_F(BalanceteMensalView, TheIncludeDialogRefusesAndStaysOpen)
{
    TBalanceteMensalIncluirContaView d(kId, u"41411101"_s, u"RECEITA"_s);
    d.show();
    // The code is split by position: 41411101 gives 414111 for digits one to six and 0 for the
    // seventh.
    EXPECT_EQ(Child<QLineEdit>(d, u"edtDigitos1a6"_s)->text(), u"414111"_s);
    EXPECT_EQ(Child<QLineEdit>(d, u"edtDigitoOriginal"_s)->text(), u"0"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(door.ui().History().back().text, u"Informe o 7 dígito."_s);
    // With the seventh digit chosen, the next click gets past that check and is refused by the
    // rule for the group, 414, the first three digits.
    Child<QComboBox>(d, u"cbxDigito7"_s)->setCurrentText(u"1"_s);
    Child<QComboBox>(d, u"cbxDescricao"_s)->setEditText(u"Ato Cooperativo Principal"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(door.ui().History().back().text, u"O grupo \"414\" não permite contas Analíticas de 13 Digítos."_s);
    EXPECT_TRUE(d.isVisible());
    // A result of 0 means the dialog was never accepted.
    EXPECT_EQ(d.result(), 0);
}

} // namespace balancete_mensal_view_test
