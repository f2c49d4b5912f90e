// The quarterly trial-balance view driven as a user would: the group buttons and the
// account actions, typed values posted and rolled up, the cells that take input by
// quarter and digit count, the auditor grid, the import wizard's result, the export,
// restore and copy dialogs and the print action through the registry.
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_application_vars.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_frm_db_locate.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "periods/ui/accounts/conta_valores_edicao.h"
#include "periods/ui/accounts/frm_conta_balancete.h"
#include "periods/ui/accounts/frm_cria_conta_produto.h"
#include "periods/ui/periods_views.h"
#include "periods/ui/quarterly/balancete_grade_model.h"
#include "periods/ui/quarterly/frm_balancete_trimestral_view.h"
#include "periods/ui/quarterly/frm_exportar_balancete.h"
#include "periods/ui/quarterly/frm_restaura_contas_excluidas.h"
#include "periods/ui/quarterly/view_copia_saldo_anterior.h"
#include "reports/reports_services.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/test_balancete.h"
#include "tests/support/test_pesl.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_real_boxes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

namespace frm_balancete_trimestral_view_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;
using M = TBalanceteGradeModel;

namespace {

// Fixture that opens the view through the router, as the program does, and answers its dialogs
// from code. A test prepares the quarter and its accounts first and then calls view(), because the
// window loads what is in the database when it opens.
class View : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        // The router can create only registered views; without this view() would have nothing to
        // show.
        PeriodsViews::Register();
    }
    // Creates, connects and shows the window. The caller owns it, and it must not outlive the
    // fixture, since its dialog callback points back here.
    std::unique_ptr<TFrmBalanceteTrimestralView> view()
    {
        std::unique_ptr<TFrmBalanceteTrimestralView> w(qobject_cast<TFrmBalanceteTrimestralView *>(
            TKVViewRouter::CreateView(DiopsViews::TFrmBalanceteTrimestralView)));
        // Dialogs are answered by the test.
        w->Executar = [this](QDialog &d) {
            // The names are kept in order, so a test can tell which dialog an action opened and
            // that no other one came up. Without an answer set the dialog counts as cancelled. The
            // answer is looked up at each call, so it can be set or changed after the window
            // exists.
            dialogos << d.objectName();
            return resposta ? resposta(d) : int(KVModalResult::mrCancel);
        };
        w->show();
        return w;
    }
    // Finds a cell by account and not by row, so the checks survive a change of order. The account
    // must be listed in the current group: for any other, LinhaDaConta is negative and the index
    // is invalid.
    static QModelIndex celula(TFrmBalanceteTrimestralView &w, const QString &conta, int coluna)
    {
        return w.Modelo()->index(w.Modelo()->LinhaDaConta(conta), coluna);
    }
    QStringList dialogos;
    // Plays the user in a dialog: it may fill in fields and press buttons, and returns the
    // dialog's result.
    std::function<int(QDialog &)> resposta;
};

} // namespace

TEST_F(View, GroupsDecideTheRowsAndTheAccountActions)
{
    Trimestre(u"202402"_s);
    // One account for each first digit, so the rows listed show exactly which digits a group
    // covers.
    for (const char *c : {"1", "2", "3", "4", "5", "6", "7", "8"})
        inserir(kOp, u"202402"_s, QString::fromLatin1(c), "0", "0", "0", "0");
    auto w = view();
    EXPECT_EQ(w->windowTitle(), u"Balancete Trimestral"_s);
    EXPECT_TRUE(Child<QRadioButton>(*w, u"rdgAtivo"_s)->isChecked());
    // The window opens on the first group, where account 1 is the only match.
    EXPECT_EQ(w->Modelo()->Linhas(), 1);
    EXPECT_FALSE(Child<QAction>(*w, u"alIncluirConta"_s)->isEnabled());
    EXPECT_FALSE(Child<QAction>(*w, u"alExcluirConta"_s)->isEnabled());
    Child<QRadioButton>(*w, u"rdgPassivo"_s)->click();
    EXPECT_FALSE(Child<QAction>(*w, u"alEditarConta"_s)->isEnabled());
    Child<QRadioButton>(*w, u"rdgDespesa"_s)->click();
    EXPECT_TRUE(Child<QAction>(*w, u"alIncluirConta"_s)->isEnabled());
    QStringList contas;
    for (int i = 0; i < w->Modelo()->Linhas(); ++i)
        contas << w->Modelo()->Linha(i).Conta;
    // Expenses gather four first digits; 3 and 8 belong to other groups.
    EXPECT_EQ(contas, (QStringList{u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    EXPECT_EQ(Child<QAction>(*w, u"alCriarContas"_s)->text(), u"Criar Contas Ato Cooperativos"_s);
    EXPECT_FALSE(Child<QAction>(*w, u"alEditarConta"_s)->isVisible());
}

// Selecting by account has to choose the right group first, because the grid lists one group at a
// time. It must work before the window is shown, and an unknown key must not disturb what is
// selected.
TEST_F(View, AFindingsAccountChoosesItsGroupAndSelectsItsRow)
{
    Trimestre(u"202402"_s);
    for (const char *c : {"1", "11", "2", "21", "3", "4", "41", "6"})
        inserir(kOp, u"202402"_s, QString::fromLatin1(c), "0", "0", "0", "0");
    // The grid's current row is mapped back to the model through SourceRow before the account is
    // read, since the two may be ordered differently. No current row gives an empty string.
    const auto contaAtual = [](TFrmBalanceteTrimestralView &w) {
        const int linha =
            Child<TKVGridView>(w, u"cxGrid"_s)->SourceRow(Child<TKVGridView>(w, u"cxGrid"_s)->currentIndex().row());
        return linha < 0 ? QString() : w.Modelo()->Linha(linha).Conta;
    };
    // Asked before the window is shown (as the main window docks it): selected at the show.
    std::unique_ptr<TFrmBalanceteTrimestralView> antes(qobject_cast<TFrmBalanceteTrimestralView *>(
        TKVViewRouter::CreateView(DiopsViews::TFrmBalanceteTrimestralView)));
    // view() is not used here because it shows the window at once. The request has to be kept and
    // must survive the loading done at the show.
    EXPECT_TRUE(antes->SelecionarLinha(u"21"_s));
    antes->show();
    EXPECT_TRUE(Child<QRadioButton>(*antes, u"rdgPassivo"_s)->isChecked());
    EXPECT_EQ(contaAtual(*antes), u"21"_s);

    auto w = view();
    // One request and the state it must leave: whether the account was found, the group chosen and
    // the account selected.
    struct Caso {
        QString chave;
        bool achou;
        QString grupo; // the object name of its group's choice
        QString conta; // the row selected afterwards
    } casos[] = {
        {u"41"_s, true, u"rdgDespesa"_s, u"41"_s},
        {u" 6 "_s, true, u"rdgDespesa"_s, u"6"_s},
        {u"11"_s, true, u"rdgAtivo"_s, u"11"_s},
        {u"3"_s, true, u"rdgReceita"_s, u"3"_s},
        // An account of no group, or none: the selection stays where it was.
        {u"9"_s, false, u"rdgReceita"_s, u"3"_s},
        {QString(), false, u"rdgReceita"_s, u"3"_s},
        // Its group is shown, but it lists no such row.
        {u"2999"_s, false, u"rdgPassivo"_s, u"2"_s},
    };
    // The cases share one window and depend on their order: "9" and the empty key expect account 3
    // because the case before them selected it. "2999" does change the group, and the selection
    // then falls on the group's first row, account 2.
    for (const Caso &c : casos) {
        EXPECT_EQ(w->SelecionarLinha(c.chave), c.achou) << c.chave.toStdString();
        EXPECT_TRUE(Child<QRadioButton>(*w, c.grupo)->isChecked()) << c.chave.toStdString();
        EXPECT_EQ(contaAtual(*w), c.conta) << c.chave.toStdString();
    }
}

TEST_F(View, ATypedDebitIsRoundedMadePositiveAndRolledUp)
{
    Trimestre(u"202402"_s);
    // Stores the account and each of its prefixes up to "4", all with the same opening balance, so
    // the totals agree before anything is typed.
    InserirComPrefixos(u"411110011"_s, "100");
    auto w = view();
    Child<QRadioButton>(*w, u"rdgDespesa"_s)->click();
    const QModelIndex debito = celula(*w, u"411110011"_s, M::cDebito);
    // Only the full nine-digit account takes input. Its eight-digit parent is a total and the
    // final balance is calculated, so both refuse it.
    ASSERT_TRUE(debito.flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(celula(*w, u"41111001"_s, M::cDebito).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(celula(*w, u"411110011"_s, M::cSaldoFinal).flags() & Qt::ItemIsEditable);
    // -150,456 loses its sign and is rounded to 150,46. The final balance becomes 100,00 + 150,46
    // = 250,46, and as this is the only account under group 4, the group shows the same amount.
    ASSERT_TRUE(w->Modelo()->setData(debito, u"-150,456"_s));
    EXPECT_EQ(celula(*w, u"411110011"_s, M::cDebito).data().toString(), u"150,46"_s);
    EXPECT_EQ(celula(*w, u"411110011"_s, M::cSaldoFinal).data().toString(), u"250,46"_s);
    EXPECT_EQ(celula(*w, u"4"_s, M::cSaldoFinal).data().toString(), u"250,46"_s);
    EXPECT_EQ(celula(*w, u"411110011"_s, M::cCredito).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(192, 220, 192));
    // A negative amount is red.
    ASSERT_TRUE(w->Modelo()->setData(celula(*w, u"411110011"_s, M::cCredito), u"400"_s));
    EXPECT_EQ(celula(*w, u"4"_s, M::cSaldoFinal).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    // Refused without a post; told once the grid is done with its editor.
    EXPECT_FALSE(w->Modelo()->setData(celula(*w, u"411110011"_s, M::cCredito), u"12,3,4"_s));
    // The message is queued and not shown inside setData, so the event loop has to run before the
    // box can be seen.
    QApplication::processEvents();
    EXPECT_EQ(caixas().last(), u"Atenção: "_s + TKVCurrency::TypedTextError(u"12,3,4"_s));
}

// Checks that a refused amount leaves the same editor open with the typed text, for each amount
// column, each of the three keys that commit and two kinds of bad text: 3 x 3 x 2 = 18 rounds,
// with one box in each.
TEST_F(View, AMistypedAmountKeepsItsEditorOpenWithEnterAndTab)
{
    Trimestre(u"202402"_s);
    InserirComPrefixos(u"411110011"_s, "100");
    // The rows as stored before any typing, to prove later that no refused amount reached the
    // database.
    const QList<Linha> antes = linhas(kOp, u"202402"_s);
    // The program's own boxes on screen: each takes the focus from the grid's editor.
    CaixasNaTelaScope caixasNaTela;
    auto w = view();
    w->activateWindow();
    Child<QRadioButton>(*w, u"rdgDespesa"_s)->click();
    auto *grade = Child<TKVGridView>(*w, u"cxGrid"_s);
    // Counts the boxes expected so far. The list on screen grows over all rounds, so one box too
    // many or too few shows in the round that caused it.
    int caixasVistas = 0;
    for (int coluna : {int(M::cSaldoAnterior), int(M::cDebito), int(M::cCredito)})
        for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Tab)})
            for (const QString &texto : {u"12x5"_s, u"abc"_s}) {
                SCOPED_TRACE(
                    QString(QString::number(coluna) + u" "_s + QString::number(tecla) + u" "_s + texto).toStdString());
                // The column is looked up by field name, since its position in the grid need not
                // be the one in the model.
                const QModelIndex i = grade->model()->index(w->Modelo()->LinhaDaConta(u"411110011"_s),
                                                            grade::Coluna(grade, M::NomeCampo(coluna)));
                grade->setCurrentIndex(i);
                grade->edit(i);
                // A plain pointer would dangle if the grid deleted its editor. QPointer turns null
                // in that case, so the assertion after the key can detect it without touching
                // freed memory.
                const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(grade->indexWidget(i));
                ASSERT_TRUE(editor);
                editor->setText(texto);
                QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
                QApplication::sendEvent(editor, &press);
                // One pass is not enough to be sure: handling one queued event can queue another,
                // such as the message and then the return of the focus.
                for (int n = 0; n < 5; ++n)
                    QApplication::processEvents();
                ASSERT_TRUE(editor) << "the editor was freed under the grid";
                // It must be the same editor object. A new one opened in its place would have lost
                // the user's cursor and perhaps the text.
                EXPECT_EQ(grade->indexWidget(i), editor.data());
                EXPECT_EQ(editor->text(), texto);
                ASSERT_EQ(caixasNaTela.Mostradas().size(), ++caixasVistas);
                EXPECT_EQ(caixasNaTela.Mostradas().last(), u"Atenção: "_s + TKVCurrency::TypedTextError(texto));
                // Esc gives up the bad text and closes the editor, so the next round opens its own
                // on a clean cell.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(editor, &esc);
                QApplication::processEvents();
                EXPECT_EQ(grade->indexWidget(i), nullptr);
            }
    EXPECT_EQ(linhas(kOp, u"202402"_s), antes);
    // Corrected, the amount is posted and rolled up as ever.
    const QModelIndex debito = grade->model()->index(w->Modelo()->LinhaDaConta(u"411110011"_s),
                                                     grade::Coluna(grade, M::NomeCampo(M::cDebito)));
    grade->setCurrentIndex(debito);
    grade->edit(debito);
    auto *editor = qobject_cast<QLineEdit *>(grade->indexWidget(debito));
    ASSERT_NE(editor, nullptr);
    editor->setText(u"12,5"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    for (int n = 0; n < 5; ++n)
        QApplication::processEvents();
    // The opening 100,00 plus the debit of 12,50, seen in group 4 and therefore already rolled up.
    EXPECT_EQ(celula(*w, u"4"_s, M::cSaldoFinal).data().toString(), u"112,50"_s);
    // No further box: the corrected amount was accepted without a message.
    EXPECT_EQ(caixasNaTela.Mostradas().size(), caixasVistas);
}

// Whether an account takes input depends on the quarter as well as on its length. The same
// 13-digit account is open in 2012/04 and closed in 2013/01, while an 11-digit one is closed in
// 2012/04 already.
TEST_F(View, CellsThatTakeValuesByQuarterAndDigits)
{
    struct Caso {
        QString trimestre, digito, conta;
        bool editavel;
    };
    const QList<Caso> casos = {
        {u"201204"_s, QString(), u"3111100121101"_s, true},
        {u"201301"_s, QString(), u"3111100121101"_s, false},
        {u"201204"_s, QString(), u"31111001211"_s, false},
        {u"200904"_s, u"4"_s, u"3111"_s, false},
    };
    for (const Caso &c : casos) {
        // Each case sets its own quarter, so the previous one is removed first and a new window is
        // opened below.
        db.exec({u"delete from operadora"_s});
        Trimestre(c.trimestre, QString(), c.digito);
        InserirComPrefixos(c.conta);
        auto w = view();
        Child<QRadioButton>(*w, u"rdgReceita"_s)->click();
        // The three amount columns must agree with each other. The flag is turned into a bool
        // because the table holds one.
        for (int col : {int(M::cSaldoAnterior), int(M::cDebito), int(M::cCredito)})
            EXPECT_EQ(bool(celula(*w, c.conta, col).flags() & Qt::ItemIsEditable), c.editavel)
                << c.trimestre.toStdString() << " " << c.conta.toStdString();
    }
}

TEST_F(View, IncludeOpensTheDialogOfTheQuarterOrRefuses)
{
    Trimestre(u"201104"_s);
    carregarPlano(u"IN46"_s, plano({u"461110010"_s}));
    InserirComPrefixos(u"461110010"_s);
    // An account of group 1, needed to provoke the refusal.
    InserirComPrefixos(u"111110010"_s);
    auto w = view();
    w->SelecionarConta(u"111110010"_s);
    // Calls the handler directly. That way its own check of the group is tested, and not just the
    // state of the action, which is disabled for the assets.
    w->alIncluirContaExecute();
    EXPECT_EQ(caixas().last(), u"Atenção: O Grupo \"1\" não permite inclusão de contas, somente os grupos 3 e 4."_s);
    // The refusal came before any dialog was created.
    EXPECT_TRUE(dialogos.isEmpty());
    Child<QRadioButton>(*w, u"rdgDespesa"_s)->click();
    w->SelecionarConta(u"461110010"_s);
    // Fills in the dialog and presses its real OK button, so the dialog's own checks and its
    // storing run. Its result is returned as a modal run would have done.
    resposta = [](QDialog &d) {
        auto *dialogo = qobject_cast<TFrmContaBalancete *>(&d);
        // The sixth entry stands for the digit 5, so the new account is 461110015, built from the
        // selected 461110010.
        Child<QComboBox>(*dialogo, u"cbDigito9"_s)->setCurrentIndex(5);
        Child<QLineEdit>(*dialogo, u"edtDebito"_s)->setText(u"8,00"_s);
        Child<QPushButton>(dialogo, u"btnOK"_s)->click();
        return dialogo->result();
    };
    w->alIncluirContaExecute();
    EXPECT_EQ(dialogos, QStringList{u"TFrmContaBalancete"_s});
    // After the dialog the window reloads and moves to the new account, so the user sees what was
    // added.
    EXPECT_EQ(w->ContaSelecionada(), u"461110015"_s);
    EXPECT_EQ(celula(*w, u"4"_s, M::cSaldoFinal).data().toString(), u"8,00"_s);
}

TEST_F(View, FindMovesToTheAccountTyped)
{
    Trimestre(u"202402"_s);
    InserirComPrefixos(u"411110011"_s);
    InserirComPrefixos(u"461110011"_s);
    auto w = view();
    Child<QRadioButton>(*w, u"rdgDespesa"_s)->click();
    resposta = [](QDialog &d) {
        auto *localizar = qobject_cast<TKVFrmDBLocate *>(&d);
        // The callback replaces the modal run, which would have shown the dialog, so it has to be
        // shown here.
        localizar->show();
        EXPECT_EQ(Child<QComboBox>(*localizar, u"cbFields"_s)->currentText(), u"Conta"_s);
        // 4611 exists as a row of its own because the prefixes of 461110011 were stored too.
        Child<QLineEdit>(*localizar, u"dbeLocalizar"_s)->setText(u"4611"_s);
        EXPECT_TRUE(localizar->Localizar());
        return int(KVModalResult::mrOk);
    };
    w->alLocalizarContaExecute();
    EXPECT_EQ(w->ContaSelecionada(), u"4611"_s);
}

TEST_F(View, DeletionAsksThenDeletesAndRollsBack)
{
    Trimestre(u"201401"_s, u"COOPM"_s);
    InserirComPrefixos(u"411110011"_s, "10");
    // A second account under the same parents, so group 4 still has something below it after the
    // deletion.
    inserir(kOp, u"201401"_s, u"411110012"_s, "0", "0", "0", "0");
    auto w = view();
    Child<QRadioButton>(*w, u"rdgDespesa"_s)->click();
    w->SelecionarConta(u"411110011"_s);
    // The answer is queued before the action, because the question is asked and answered within
    // the call. No must leave the row, and Yes must remove it.
    ui->QueueAnswer(KVMsg::IdNo);
    w->alExcluirContaExecute();
    EXPECT_EQ(ui->History().back().caption, u"Excluir"_s);
    EXPECT_GE(w->Modelo()->LinhaDaConta(u"411110011"_s), 0);
    ui->QueueAnswer(KVMsg::IdYes);
    w->alExcluirContaExecute();
    // A negative row means the account is no longer listed.
    EXPECT_LT(w->Modelo()->LinhaDaConta(u"411110011"_s), 0);
    // The 10 of the deleted account has been taken out of its totals, up to group 4.
    EXPECT_EQ(celula(*w, u"4"_s, M::cSaldoFinal).data().toString(), u"0,00"_s);
}

// The auditor grid replaces the normal one inside the same window: other columns, fewer rows, no
// input and no choice of group. Leaving it must restore all of that.
TEST_F(View, AuditorGridIsAReadOutAndGivesTheGroupsBack)
{
    Trimestre(u"202402"_s);
    pesl::parametrizar(kOp, "", "AM", "N", "N", "N");
    InserirComPrefixos(u"411111011"_s);
    InserirComPrefixos(u"499999999"_s);
    auto w = view();
    w->alConfGridAuditorExecute();
    EXPECT_TRUE(w->m_gridModoAuditor);
    EXPECT_EQ(Child<QAction>(*w, u"alConfGridAuditor"_s)->text(), u"Grid Normal"_s);
    EXPECT_FALSE(Child<QGroupBox>(*w, u"gbGrupos"_s)->isEnabled());
    // Two accounts were stored with their prefixes, but just one row qualifies for this grid.
    ASSERT_EQ(w->Modelo()->Linhas(), 1);
    EXPECT_EQ(w->Modelo()->index(0, M::cModalidade).data().toString(), u"MH"_s);
    EXPECT_FALSE(w->Modelo()->index(0, M::cDebito).flags() & Qt::ItemIsEditable);
    // Ten columns here against seven in the normal grid, so the column model is rebuilt on each
    // change.
    EXPECT_EQ(Child<TKVGridView>(*w, u"cxGrid"_s)->ColumnsModel()->columnCount(), 10);
    // The group box is disabled, so a click would do nothing; setChecked still works. It moves the
    // choice away from the assets, which makes the return to them below a real check.
    Child<QRadioButton>(*w, u"rdgDespesa"_s)->setChecked(true);
    w->alConfGridAuditorExecute();
    EXPECT_TRUE(Child<QRadioButton>(*w, u"rdgAtivo"_s)->isChecked());
    EXPECT_TRUE(Child<QGroupBox>(*w, u"gbGrupos"_s)->isEnabled());
    EXPECT_EQ(Child<TKVGridView>(*w, u"cxGrid"_s)->ColumnsModel()->columnCount(), 7);
}

// The validation mark and the origin may change only when the wizard ends with success, because
// only then are there new accounts to validate.
TEST_F(View, ACancelledImportLeavesTheMarkAndTheOrigin)
{
    Trimestre(u"202402"_s);
    db.exec({u"update operadora set validoubalancete = 'S', origem_balancete = 'Digitado'"_s});
    auto w = view();
    w->alImportarExecute();
    // No answer is set yet, so the wizard opens once and counts as cancelled.
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_EQ(db.scalar(u"select validoubalancete from operadora"_s), u"S"_s);
    EXPECT_EQ(db.scalar(u"select origem_balancete from operadora"_s), u"Digitado"_s);
    // Accepts without importing anything, which shows that the window relies on the dialog's
    // result alone.
    resposta = [](QDialog &) { return int(QDialog::Accepted); };
    w->alImportarExecute();
    EXPECT_EQ(db.scalar(u"select validoubalancete from operadora"_s), u"N"_s);
    EXPECT_EQ(db.scalar(u"select origem_balancete from operadora"_s), u"Importado"_s);
}

// The product dialog opens first and is cancelled by default; the warning about cooperatives still
// follows as the last box.
TEST_F(View, CreationForANonCooperativeBefore2013OpensTheProductDialogThenWarns)
{
    Trimestre(u"201202"_s, u"MEGRP"_s);
    auto w = view();
    w->alCriarContasExecute();
    EXPECT_EQ(dialogos, QStringList{u"TFrmCriaContaProduto"_s});
    EXPECT_EQ(caixas().last(), u"Atenção: A criação de contas de Atos Cooperativos, é somente para Cooperativas."_s);
}

TEST_F(View, PrintGoesThroughTheReportController)
{
    Trimestre(u"202402"_s);
    auto w = view();
    // Starts from a known state: with no report controller registered, printing must end in a box
    // and not fail silently.
    KVServiceRegistry::Unregister(ReportsServices::ReportControllerExecute);
    w->alImprimirExecute();
    EXPECT_TRUE(caixas().last().startsWith(u"Balancete Trimestral: "_s));
    int pedido = -1;
    KVServiceRegistry::Register(ReportsServices::ReportControllerExecute, [&pedido](int ordinal) { pedido = ordinal; });
    w->alImprimirExecute();
    // The ordinal identifies the report asked for, so this value must stay in step with the report
    // controller.
    EXPECT_EQ(pedido, 7);
    // The registered function holds a reference to a local variable and the registry outlives this
    // test, so it has to be removed before the variable goes.
    KVServiceRegistry::Unregister(ReportsServices::ReportControllerExecute);
}

TEST_F(View, ExportDialogWritesTheChosenFileAndOpensItWhenAsked)
{
    Trimestre(u"202402"_s);
    inserir(kOp, u"202402"_s, u"1"_s, "1", "0", "0", "1");
    QTemporaryDir pasta;
    TFrmExportarBalancete d;
    QString aberto;
    // Records the path in place of starting an external program.
    d.AbrirArquivo = [&aberto](const QString &a) {
        aberto = a;
        return true;
    };
    Child<QRadioButton>(d, u"rbCSV"_s)->setChecked(true);
    Child<QCheckBox>(d, u"chkAbrir"_s)->setChecked(true);
    d.show();
    // Cancelled save dialog: nothing, no message.
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_TRUE(caixas().isEmpty());
    const QString arquivo = pasta.filePath(u"Balancete-123455-202402.csv"_s);
    // The first click found no name queued, which is the same as cancelling the save dialog. This
    // one is taken by the next click.
    ui->QueueFileName(arquivo);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(caixas(), QStringList{u"Exportação Concluída: Exportação concluída com sucesso.\r\n"_s + arquivo});
    EXPECT_EQ(aberto, arquivo);
    EXPECT_TRUE(QFile::exists(arquivo));
}

TEST_F(View, RestoreAndCopyDialogs)
{
    carregarPlano(u"RN472"_s, fixture(u"plano_contas_sintetico_nove_grupos.csv"_s));
    Trimestre(u"202402"_s);
    TFrmRestauraContasExcluidas r;
    EXPECT_TRUE(Child<QRadioButton>(r, u"rbManterSaldo"_s)->isChecked());
    // Answering No still closes the dialog with its OK result, but nothing is restored.
    ui->QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(r, u"btnOK"_s)->click();
    EXPECT_EQ(r.result(), KVModalResult::mrOk);
    EXPECT_TRUE(linhas(kOp, u"202402"_s).isEmpty());
    TFrmRestauraContasExcluidas zerar;
    Child<QRadioButton>(zerar, u"rbZerarSaldos"_s)->setChecked(true);
    ui->QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(zerar, u"btnOK"_s)->click();
    // The chart has 45 accounts, and the quarter had none before.
    EXPECT_EQ(linhas(kOp, u"202402"_s).size(), 45);
    EXPECT_EQ(caixas().last(), u"Concluído: Contas restauradas com sucesso."_s);
    // Keeping the amounts: the account outside the chart and the typed amount stay.
    db.exec({u"delete from balancete where id_conta = '111111111'"_s});
    inserir(kOp, u"202402"_s, u"188888888"_s, "7", "0", "0", "7", u"IMPORTADA"_s);
    TFrmRestauraContasExcluidas manter;
    ui->QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(manter, u"btnOK"_s)->click();
    // 45 accounts less the deleted one, plus the one outside the chart, plus the deleted one
    // restored: 46.
    EXPECT_EQ(linhas(kOp, u"202402"_s).size(), 46);
    EXPECT_EQ(achar(linhas(kOp, u"202402"_s), u"188888888"_s)->saldoFinal, V("7"));
    // Account 1 was at zero and now carries the 7 of 188888888, so the totals were calculated
    // again after the restore.
    EXPECT_EQ(achar(linhas(kOp, u"202402"_s), u"1"_s)->saldoFinal, V("7"));
    ASSERT_NE(achar(linhas(kOp, u"202402"_s), u"111111111"_s), nullptr);
    // Takes the extra account and its amounts away, so the balances checked after the copy can
    // come only from the copy.
    db.exec({u"delete from balancete where id_conta = '188888888'"_s,
             u"update balancete set saldo_anterior = 0, saldo_final = 0"_s});

    TViewCopiaSaldoAnterior c;
    EXPECT_EQ(Child<QPushButton>(c, u"btnOK"_s)->text(), u"Copiar"_s);
    // The quarter before the current 2024/02 is proposed.
    EXPECT_EQ(Child<QComboBox>(c, u"cbTrimestre"_s)->currentText(), u"2024/01"_s);
    Child<QPushButton>(c, u"btnOK"_s)->click();
    EXPECT_EQ(caixas().last(), u"Não pode copiar: Não existe o trimestre 2024/01 para esta operadora."_s);
    // The refusal leaves the dialog open, so the same one can be used again once the quarter
    // exists.
    EXPECT_NE(c.result(), KVModalResult::mrOk);
    InsertOperadora(kOp, u"202401"_s);
    // The last amount is the final balance. The copy takes that one, and the zero opening balance
    // of 2024/01 plays no part.
    inserir(kOp, u"202401"_s, u"111111111"_s, "0", "0", "0", "55");
    Child<QPushButton>(c, u"btnOK"_s)->click();
    EXPECT_EQ(c.result(), KVModalResult::mrOk);
    EXPECT_EQ(caixas().last(), u"Concluído: Os Saldos Anteriores foram copiados com sucesso."_s);
    EXPECT_EQ(achar(linhas(kOp, u"202402"_s), u"111111111"_s)->saldoAnterior, V("55"));
    // The copied 55 is the account's opening balance and, without movement, also its final one; it
    // is rolled up to account 1.
    EXPECT_EQ(achar(linhas(kOp, u"202402"_s), u"1"_s)->saldoFinal, V("55"));
}

// The copy's header, with its warning that the opening balances are replaced, is
// shown whole at the window's size and when the window is made narrower.
TEST_F(View, TheCopyHeaderIsShownWhole)
{
    TViewCopiaSaldoAnterior c;
    c.show();
    auto *cabecalho = Child<QLabel>(c, u"HTMLabel"_s);
    EXPECT_TRUE(cabecalho->text().contains(u"serão substituídos permanentemente."_s));
    // First the width the window opens with, then a narrower one, where the text wraps into more
    // lines and needs more height.
    for (const int largura : {c.width(), 420}) {
        SCOPED_TRACE(largura);
        c.resize(largura, c.height());
        // The new size reaches the label through the layout, which needs the event loop to run
        // before the height is read.
        QApplication::processEvents();
        EXPECT_GE(cabecalho->height(), cabecalho->heightForWidth(cabecalho->width()));
    }
}

} // namespace frm_balancete_trimestral_view_test
