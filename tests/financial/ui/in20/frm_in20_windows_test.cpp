// The IN 20 windows offscreen: the account dialog with its discrimination, the
// discrimination dialog, the link dialog, the copy dialog and the view.
#include "financial/ui/in20/frm_copiar_in20.h"
#include "financial/ui/in20/frm_importa_in20.h"
#include "financial/ui/in20/frm_in20_view.h"
#include "financial/ui/in20/frm_in20_vincular_conta.h"
#include "financial/ui/in20/frm_tributo_conta.h"
#include "financial/ui/in20/frm_tributo_saldo.h"

#include "financial/in20/tributo_saldo_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_system_types.h"
#include "financial/in20/importa_in20.h"
#include "financial/ui/financial_views.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/framework_services.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "tests/support/test_files.h"
#include "tests/support/test_in20.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

namespace frm_in20_windows_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Builds an account that has only its operator and quarter keys, 123456 and 202301, the same pair
// the tests write in their raw SQL. Id_Conta stays unset because the dialog takes it from the
// typed account.
TTributo_ContaModel novaConta()
{
    TTributo_ContaModel m;
    m.SetValue(u"Id_operadora"_s, u"123456"_s);
    m.SetValue(u"Id_trimestre"_s, u"202301"_s);
    return m;
}

// Builds a discrimination of type DIF in which only the name varies. Account and sequence are left
// out on purpose: the discrimination dialog fills both on OK.
TTributo_SaldoModel linha(const QString &nome)
{
    TTributo_SaldoModel m;
    m.SetValue(u"tipoImposto"_s, u"DIF"_s);
    m.SetValue(u"nomeImposto"_s, nome);
    m.SetValue(u"dataCompetencia"_s, QDate(2023, 1, 31));
    return m;
}

} // namespace

// Common ground of the window tests: the database helpers come from In20Test, and every message
// goes to a scripted interface that records it and answers from a queue. An answer must therefore
// be queued before the action that asks the question.
class In20Janelas : public In20Test {
protected:
    ScriptedScope scope;
    TKVScriptedUserInterface &ui() { return scope.ui(); }
    // The account dialog whose discrimination dialog answers with the given rows.
    void Digitar(TFrmTributoConta &d, const QString &conta)
    {
        Child<QLineEdit>(d, u"dbeId_Conta"_s)->setText(conta);
        // setText does not move the focus, so the step that runs on leaving the account field is
        // called by hand. It looks up the description and the trial balance values, so anything a
        // test types into the balances must come after Digitar.
        d.SairDaConta();
        Child<QLineEdit>(d, u"edtDtCompetencia"_s)->setText(u"31/03/2023"_s);
    }
};

// The dialog's second argument is the account being edited, or a null string for a new one. It
// decides whether an account already stored counts as a repetition.
TEST_F(In20Janelas, ARepeatedAccountIsRefusedOnInsertOnly)
{
    Conta(kTributoA);
    {
        TFrmTributoConta d(novaConta(), QString());
        Digitar(d, kTributoA);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(ui().LastText(), u"Já existe lançamento para a conta: 215310011"_s);
        // A refused OK leaves the dialog open, so the result keeps QDialog's initial 0. The other
        // refusals in these tests are checked the same way.
        EXPECT_EQ(d.result(), 0);
    }
    // The refusal above is dropped from the history so that the empty check after the edit speaks
    // for the edit alone.
    ui().ClearHistory();
    TTributo_ContaModel existente = novaConta();
    existente.SetValue(u"Id_Conta"_s, kTributoA);
    existente.SetValue(u"dtCompetencia"_s, QDate(2023, 1, 31));
    existente.SetValue(u"valorInicialTrim"_s, 5.0);
    // The original account equals the one in the model, so the stored row is recognised as the row
    // being edited and OK goes through.
    TFrmTributoConta d(existente, kTributoA);
    Child<QDoubleSpinBox>(d, u"edtValorInicialTrim"_s)->setValue(7);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_TRUE(ui().History().empty()) << ui().LastText().toStdString();
    EXPECT_EQ(d.result(), int(KVModalResult::mrOk));
    // The columns are account, initial balance, paid, monetary update and final balance. The final
    // balance stays 0.00 although the initial one is now 7: OK stores what the field holds and
    // does not recompute it.
    EXPECT_EQ(Contas(), QStringList{u"215310011 7.00 0.00 0.00 0.00"_s});
}

TEST_F(In20Janelas, BalancesFromTheTrialBalanceAndTheFinalBalance)
{
    // The four trial balance columns feed the four fields in order: previous balance to initial,
    // debit to paid, credit to monetary update, final to final. The numbers agree with each other,
    // 1000 - 300 + 15.5 = 715.5, so the loaded and the computed final balance can be compared with
    // the same value.
    db.exec(
        {u"insert into balancete (id_operadora, id_trimestre, id_conta, saldo_anterior, debito, credito, saldo_final) "
         "values ('123456', '202301', '215310011', 1000, 300, 15.5, 715.5)"_s});
    TFrmTributoConta d(novaConta(), QString());
    Digitar(d, kTributoB); // not in the trial balance: silently left at 0
    EXPECT_TRUE(ui().History().empty());
    EXPECT_EQ(Child<QDoubleSpinBox>(d, u"edtValorInicialTrim"_s)->value(), 0);
    // The description comes from somewhere other than the trial balance, so it appears even for an
    // account that has no balances there.
    EXPECT_EQ(Child<QLabel>(d, u"lblDescricao"_s)->text(), u"Conta 216320011"_s);
    Child<QLineEdit>(d, u"dbeId_Conta"_s)->setText(kTributoA);
    d.SairDaConta();
    EXPECT_TRUE(ui().History().empty());
    EXPECT_EQ(Child<QDoubleSpinBox>(d, u"edtValorInicialTrim"_s)->value(), 1000);
    EXPECT_EQ(Child<QDoubleSpinBox>(d, u"edtValorPagoTrim"_s)->value(), 300);
    EXPECT_EQ(Child<QDoubleSpinBox>(d, u"edtValorAtualMone"_s)->value(), 15.5);
    EXPECT_EQ(Child<QDoubleSpinBox>(d, u"edtValorSaldoFinalTrim"_s)->value(), 715.5);
    // The loaded final balance is overwritten first; otherwise 715.5 would still be in the field
    // and the check below would pass without any computation.
    Child<QDoubleSpinBox>(d, u"edtValorSaldoFinalTrim"_s)->setValue(0);
    d.CalcularSaldoFinal();
    EXPECT_EQ(Child<QDoubleSpinBox>(d, u"edtValorSaldoFinalTrim"_s)->value(), 715.5);
    Child<QLineEdit>(d, u"dbeId_Conta"_s)->setText(kTributoB);
    // The button is an explicit request, so a missing account is reported here, while leaving the
    // field with the same account said nothing.
    Child<QPushButton>(d, u"btnObterSaldos"_s)->click();
    EXPECT_EQ(ui().LastText(), u"Conta não encontrada no balancete para obtenção de Saldos."_s);
}

// 0,10 - 0,30 + 0,20 leaves a residue in binary floating point: both windows compute
// their final balance exactly and store it exactly.
TEST_F(In20Janelas, FinalBalancesOfTheEditsAreExact)
{
    TFrmTributoConta conta(novaConta(), QString());
    Digitar(conta, kTributoA);
    Child<QDoubleSpinBox>(conta, u"edtValorInicialTrim"_s)->setValue(0.10);
    Child<QDoubleSpinBox>(conta, u"edtValorPagoTrim"_s)->setValue(0.30);
    Child<QDoubleSpinBox>(conta, u"edtValorAtualMone"_s)->setValue(0.20);
    // Starting from 5 makes the 0,00 below prove that the sum was really computed, since an
    // untouched field would already show zero.
    Child<QDoubleSpinBox>(conta, u"edtValorSaldoFinalTrim"_s)->setValue(5);
    conta.CalcularSaldoFinal();
    EXPECT_EQ(Child<QDoubleSpinBox>(conta, u"edtValorSaldoFinalTrim"_s)->text(), u"0,00"_s);
    Child<QPushButton>(conta, u"btnOK"_s)->click();
    EXPECT_EQ(conta.result(), int(KVModalResult::mrOk));
    // The stored row is checked too, because the display rounds to two places and could hide a
    // residue that reaches the database.
    EXPECT_EQ(Contas(), QStringList{u"215310011 0.10 0.30 0.20 0.00"_s});

    TFrmTributoSaldo saldo(linha(u"IRPJ"_s), kTributoA, true);
    Child<QDoubleSpinBox>(saldo, u"edtValorSaldoTrim"_s)->setValue(0.10);
    Child<QDoubleSpinBox>(saldo, u"edtValorPagoTrim"_s)->setValue(0.30);
    Child<QDoubleSpinBox>(saldo, u"edtValorAtualMone"_s)->setValue(0.20);
    saldo.CalcularSaldoFinal();
    EXPECT_EQ(Child<QDoubleSpinBox>(saldo, u"edtValorSaldoFinalTrim"_s)->text(), u"0,00"_s);
    Child<QPushButton>(saldo, u"btnOK"_s)->click();
    EXPECT_EQ(saldo.result(), int(KVModalResult::mrOk));
    // IsZero on the model's currency value is stricter than the text check above: a tiny residue
    // would still be shown as 0,00.
    EXPECT_TRUE(saldo.Linha().AsCurrency(u"valorSaldoFinalTrim"_s).IsZero());
}

// Discriminations added in the account dialog live only in the dialog until OK. Cancel must leave
// both tables empty, and OK must write the account together with the rows that remain.
TEST_F(In20Janelas, TheDiscriminationIsStoredOnOKOnly)
{
    std::vector<QString> nomes = {u"A"_s, u"B"_s, u"C"_s};
    size_t proximo = 0;
    // The account typed in, then the discriminations A, B and C added to it.
    const auto digitarComTres = [&](TFrmTributoConta &d) {
        // The helper runs once for each of the two dialogs, so the counter goes back to the start.
        // Without that the second run would read nomes[3], past the end of the vector.
        proximo = 0;
        // Stands in for the discrimination dialog: it fills the row and returns true, as an
        // accepted dialog would. Each alNovo takes the next name, so the rows come out as A, B and
        // C.
        d.SetEditarLinha([&](TTributo_SaldoModel &m, bool) {
            m = linha(nomes[proximo++]);
            return true;
        });
        Digitar(d, kTributoA);
        for (int i = 0; i < 3; ++i)
            Child<QAction>(d, u"alNovo"_s)->trigger();
    };
    {
        TFrmTributoConta d(novaConta(), QString());
        digitarComTres(d);
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    }
    EXPECT_EQ(Saldos(), QStringList{});
    EXPECT_EQ(Contas(), QStringList{});

    TFrmTributoConta d(novaConta(), QString());
    digitarComTres(d);
    // Rows count from zero, so row 1 is B. Removing the middle one is what leaves a gap for the
    // numbering check below.
    d.SetLinhaAtual(1);
    ui().QueueAnswer(KVMsg::IdYes);
    Child<QAction>(d, u"alExcluir"_s)->trigger();
    EXPECT_TRUE(ui().LastText().startsWith(u"Deseja excluir essa discriminação ?\r\n\r\nTipo: DIF\r\nNome: B\r\n"_s));
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), int(KVModalResult::mrOk));
    // Sequences are given without gaps when the rows are stored: A keeps 1 and C, which was third,
    // becomes 2.
    EXPECT_EQ(Saldos(), (QStringList{u"215310011/1 A"_s, u"215310011/2 C"_s}));
}

TEST_F(In20Janelas, TheDiscriminationDialog)
{
    Conta(kTributoA);
    // A single stored row with sequence 4 tells the highest sequence plus one, which is 5, apart
    // from the number of rows plus one, which would be 2.
    Saldo(kTributoA, 4, u"X"_s);
    TTributo_SaldoModel m = linha(u"IRPJ"_s);
    // With this date present the instalment fields can be edited. The values that follow are all
    // nonzero so that their reset to zero can be seen once the date is cleared.
    m.SetValue(u"dataAdesaoRefis"_s, QDate(2020, 6, 1));
    m.SetValue(u"qtdeParcelas"_s, 10);
    m.SetValue(u"qtdeParcelasDevidas"_s, 8);
    m.SetValue(u"valorTotalFinanciado"_s, 90.0);
    TFrmTributoSaldo d(m, kTributoA, true);
    EXPECT_EQ(Child<QLabel>(d, u"lblConta"_s)->text(), u"215310011 - Conta 215310011"_s);
    EXPECT_FALSE(Child<QSpinBox>(d, u"edtQtdeParcelas"_s)->isReadOnly());
    Child<QDoubleSpinBox>(d, u"edtValorSaldoTrim"_s)->setValue(1000);
    Child<QDoubleSpinBox>(d, u"edtValorPagoTrim"_s)->setValue(300);
    Child<QDoubleSpinBox>(d, u"edtValorAtualMone"_s)->setValue(15.5);
    d.CalcularSaldoFinal();
    EXPECT_EQ(Child<QDoubleSpinBox>(d, u"edtValorSaldoFinalTrim"_s)->value(), 715.5);
    // Clearing the date must lock the five instalment fields, take them out of the focus order and
    // zero their values, all without any further call.
    Child<QLineEdit>(d, u"edtDataAdesaoRefis"_s)->clear();
    // The list names the base class because it mixes integer and decimal spin boxes, from which no
    // common element type could be deduced.
    for (QAbstractSpinBox *c :
         std::initializer_list<QAbstractSpinBox *>{Child<QSpinBox>(d, u"edtQtdeParcelas"_s),
                                                   Child<QDoubleSpinBox>(d, u"edtValorTotalFinanciado"_s),
                                                   Child<QDoubleSpinBox>(d, u"edtValorTotalPago"_s),
                                                   Child<QSpinBox>(d, u"edtQtdeParcelasDevidas"_s),
                                                   Child<QSpinBox>(d, u"edtQtdeParcelasPagas"_s)}) {
        EXPECT_TRUE(c->isReadOnly()) << c->objectName().toStdString();
        EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(Child<QSpinBox>(d, u"edtQtdeParcelas"_s)->value(), 0);
    EXPECT_EQ(Child<QSpinBox>(d, u"edtQtdeParcelasDevidas"_s)->value(), 0);
    EXPECT_EQ(Child<QDoubleSpinBox>(d, u"edtValorTotalFinanciado"_s)->value(), 0);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), int(KVModalResult::mrOk));
    // The reset has to reach the resulting row as well as the screen: the model came in with 10
    // instalments and leaves with 0.
    EXPECT_EQ(d.Linha().AsInteger(u"qtdeParcelas"_s), 0);
    EXPECT_EQ(d.Linha().AsInteger(u"Sequencia"_s), 5);
    EXPECT_EQ(d.Linha().AsString(u"Id_Conta"_s), kTributoA);

    // An account without a description does not stop the dialog from opening; the label shows a
    // question mark in place of the name.
    TFrmTributoSaldo semConta(linha(u"Y"_s), u"999999999"_s, false);
    EXPECT_EQ(Child<QLabel>(semConta, u"lblConta"_s)->text(), u"999999999 - ?"_s);
    // The name is required: with the field empty, OK raises an alert and the dialog stays open.
    Child<QLineEdit>(semConta, u"edtNomeImposto"_s)->clear();
    Child<QPushButton>(semConta, u"btnOK"_s)->click();
    EXPECT_EQ(ui().History().back().kind, u"alert"_s);
    EXPECT_EQ(semConta.result(), 0);
}

// The link dialog lists the discriminations of all accounts in one grid, with the account of each
// row in a combo box in column 2. On OK every account's rows are numbered again from 1, in the
// order of the grid.
TEST_F(In20Janelas, TheLinkDialogNumbersEachAccountInListOrder)
{
    Conta(kTributoA);
    Conta(kTributoB);
    Saldo(kTributoA, 1, u"A1"_s);
    Saldo(kTributoA, 2, u"A2"_s);
    Saldo(kTributoB, 1, u"B1"_s);
    TFrmIN20VincularConta d;
    ASSERT_EQ(Child<QTableWidget>(d, u"cxGrid"_s)->rowCount(), 3);
    EXPECT_EQ(qobject_cast<QComboBox *>(Child<QTableWidget>(d, u"cxGrid"_s)->cellWidget(0, 2))->currentText(),
              u"215310011 - Conta 215310011"_s);
    d.SetConta(0, kTributoB);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    // A1 moved to the second account. It stands before B1 in the grid, so it takes sequence 1
    // there and B1 moves to 2, while A2, now alone in the first account, drops from 2 to 1.
    EXPECT_EQ(Saldos(), (QStringList{u"215310011/1 A2"_s, u"216320011/1 A1"_s, u"216320011/2 B1"_s}));
}

// The accounts offered by the search depend on the quarter: 215310011 is missing for 201703 but
// present for 201504 and 201903. The plan also gets an account that is not a tax, which must not
// appear in any of them.
TEST_F(In20Janelas, TheAccountSearchByQuarter)
{
    const QStringList todas = {u"215310011"_s, u"216320011"_s, u"236430011"_s};
    struct Case {
        const char16_t *trimestre;
        QStringList contas;
    };
    for (const Case &c :
         {Case{u"201504", todas}, Case{u"201703", {u"216320011"_s, u"236430011"_s}}, Case{u"201903", todas}}) {
        const QString t = QString::fromUtf16(c.trimestre);
        SCOPED_TRACE(t.toStdString());
        AddQuarter(db, kOp, t);
        Plano(t, {kTributoA, kTributoB, kTributoC, kNaoTributo});
        // DefPesquisaConta takes no argument, so the quarter has to be made current before the
        // definition is asked for.
        SetCurrent(kOp, t);
        const TFOLTRAPesquisaDef def = TFrmTributoConta::DefPesquisaConta();
        auto q = KVData::CreateQuery();
        q->SQL = QStringList{def.SQL};
        for (auto it = def.Params.constBegin(); it != def.Params.constEnd(); ++it)
            q->SetParam(it.key(), it.value());
        q->Open(u"abrir a pesquisa"_s);
        QStringList codigos;
        for (; !q->Eof(); q->Next())
            codigos << q->FieldByName(def.KeyField).toString();
        // Sorting keeps the check on which accounts are offered and independent of the order the
        // search returns them in.
        codigos.sort();
        EXPECT_EQ(codigos, c.contas);
    }
}

TEST_F(In20Janelas, TheCopyDialog)
{
    AddQuarter(db, kOp, u"202302"_s);
    // The dialog copies into the current quarter from the one before it, here from 202301 into
    // 202302.
    SetCurrent(kOp, u"202302"_s);
    {
        TFrmCopiarIn20 d;
        d.show();
        EXPECT_EQ(Child<QLineEdit>(d, u"edtTrimestreAtual"_s)->text(), u"2023/02"_s);
        EXPECT_EQ(Child<QLineEdit>(d, u"edtTrimestreAnterior"_s)->text(), u"2023/01"_s);
        // Nothing has been entered for 202301 yet, so the copy is refused and the dialog stays
        // open. The same click succeeds below once the account and its discrimination exist.
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(ui().LastText(), u"O Trimestre Anterior 2023/01 não está cadastrado."_s);
        EXPECT_EQ(ui().History().back().caption, u"Erro"_s);
        EXPECT_EQ(d.result(), 0);
    }
    Conta(kTributoA, kTri, "1000");
    db.exec(
        {u"insert into tributo_saldo (id_operadora, id_trimestre, id_conta, sequencia, tipoimposto, nomeimposto, "
         "qtdeparcelas, valortotalfinanciado, valortotalpago, qtdeparcelasdevidas, qtdeparcelaspagas, "
         "valorsaldofinaltrim) values ('123456', '202301', '215310011', 1, 'DIF', 'IRPJ', 12, 500, 200, 10, 3, 400)"_s});
    // The copy runs twice and must give the same single rows both times, so a second copy replaces
    // the first and does not add to it.
    for (int vez = 0; vez < 2; ++vez) {
        TFrmCopiarIn20 d;
        d.show();
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(ui().LastText(), u"Os dados foram copiados com sucesso."_s);
        EXPECT_EQ(d.result(), int(KVModalResult::mrOk));
        EXPECT_EQ(Contas(u"202302"_s), QStringList{u"215310011 1000.00 0.00 0.00 1000.00"_s});
        // The instalments roll forward: 10 owed less 3 paid leaves 7 owed, and the paid count
        // restarts at 0. The financed and paid totals restart at zero as well, and the previous
        // final balance of 400 becomes the opening balance.
        EXPECT_EQ(
            db.texts(
                u"select qtdeparcelasdevidas || ' ' || qtdeparcelaspagas || ' ' || valortotalfinanciado || "
                "' ' || valortotalpago || ' ' || valorsaldotrim from tributo_saldo where id_trimestre = '202302'"_s),
            QStringList{u"7 0 0.00 0.00 400.00"_s});
    }
}

TEST_F(In20Janelas, TheViewListsDeletesAndDisablesItsActions)
{
    {
        // With no account stored there is no row to act on, so edit, delete and print start
        // disabled. The view has its own block so that it is gone before the rows are created.
        TFrmIN20View v;
        v.show();
        EXPECT_FALSE(Child<QAction>(v, u"alEditar"_s)->isEnabled());
        EXPECT_FALSE(Child<QAction>(v, u"alExcluir"_s)->isEnabled());
        EXPECT_FALSE(Child<QAction>(v, u"alImprimir"_s)->isEnabled());
    }
    Conta(kTributoA);
    // This account has no description in the plan. It must still be listed, with an empty name, so
    // that the user can reach it.
    Conta(u"999999999"_s);
    Saldo(kTributoA, 1, u"X"_s);
    TFrmIN20View v;
    v.show();
    ASSERT_EQ(Child<QTableView>(v, u"cxGrid"_s)->model()->rowCount(), 2);
    EXPECT_EQ(Child<QTableView>(v, u"cxGrid"_s)->model()->index(0, 1).data().toString(), u"Conta 215310011"_s);
    EXPECT_EQ(Child<QTableView>(v, u"cxGrid"_s)->model()->index(1, 1).data().toString(), QString());
    EXPECT_TRUE(Child<QAction>(v, u"alEditar"_s)->isEnabled());
    EXPECT_TRUE(Child<QLabel>(v, u"lblRodape"_s)->text().startsWith(u"Registro(s): 2"_s));
    ui().QueueAnswer(KVMsg::IdYes);
    // No row is chosen by the test, so the delete falls on the first one, 215310011, as the
    // question confirms.
    Child<QAction>(v, u"alExcluir"_s)->trigger();
    EXPECT_EQ(ui().LastText(), u"Deseja excluir este lançamento ?\r\nConta: 215310011"_s);
    EXPECT_EQ(Child<QTableView>(v, u"cxGrid"_s)->model()->rowCount(), 1);
    // Deleting the account takes its discriminations with it; no orphan row may remain.
    EXPECT_EQ(Saldos(), QStringList{});
}

TEST_F(In20Janelas, TheImportWindowStoresOnlyAFileWithoutFailingLines)
{
    QTemporaryDir dir;
    // An account stored beforehand shows both outcomes: it survives every failed import and is
    // replaced by the one that succeeds.
    Conta(kTributoC);
    {
        TfrmImportaIN20 d;
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(ui().LastText(), u"O Arquivo não foi informado."_s);
        diops::test::Child<QLineEdit>(d, u"edtNomeArquivo"_s)->setText(dir.filePath(u"nenhum.txt"_s));
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(ui().LastText(), u"Arquivo não encontrado."_s);
        // Starts at -1 so that a callback that never ran can be told from one that found no
        // errors.
        int erros = -1;
        d.MostrarErros = [&](TImportaIN20 &imp) { erros = imp.Erros().GetErrorsCount(); };
        // The account has eight digits where the plan's accounts have nine, which makes this one
        // line count as one error.
        diops::test::Child<QLineEdit>(d, u"edtNomeArquivo"_s)
            ->setText(WriteFile(dir.filePath(u"ruim.txt"_s), "1;21531001;31/01/2023;1;0;0;1\r\n"));
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(erros, 1);
        EXPECT_EQ(ui().LastText(), u"Existem erros que não permitem a importação, você deve corrigir o arquivo."_s);
        EXPECT_EQ(d.result(), 0);
        // Only three of the seven fields are present. This ends in an error message with its own
        // caption, and the dialog stays open as before.
        diops::test::Child<QLineEdit>(d, u"edtNomeArquivo"_s)
            ->setText(WriteFile(dir.filePath(u"curto.txt"_s), "1;215310011;31/01/2023\r\n"));
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(ui().History().back().caption, u"Erro"_s);
        EXPECT_EQ(d.result(), 0);
    }
    EXPECT_EQ(Contas(), QStringList{u"236430011 0.00 0.00 0.00 0.00"_s});
    TfrmImportaIN20 d;
    diops::test::Child<QLineEdit>(d, u"edtNomeArquivo"_s)
        ->setText(WriteFile(dir.filePath(u"bom.txt"_s), "1;215310011;31/01/2023;1,00;0;0;1,00\r\n"));
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(ui().LastText(), u"O processo de Importação foi concluído com Sucesso !"_s);
    EXPECT_EQ(d.result(), int(KVModalResult::mrOk));
    // The earlier account 236430011 is gone: a successful import replaces the quarter's accounts
    // and does not merge with them. The decimal comma of the file, 1,00, is stored as 1.00.
    EXPECT_EQ(Contas(), QStringList{u"215310011 1.00 0.00 0.00 1.00"_s});
}

// The layout link opens the address of its setting; without one the message names it.
TEST_F(In20Janelas, TheImportWindowsLayoutLinkOpensItsSetting)
{
    TfrmImportaIN20 d;
    QLabel *lblLayout = diops::test::Child<QLabel>(d, u"lblLayout"_s);
    EXPECT_TRUE(lblLayout->text().contains(u"Exibir Layout do arquivo de Importação "_s));
    QStringList abertos;
    // The scripted service records the addresses in place of opening them. It holds a reference to
    // the local list, so it must be unregistered before the test ends.
    KVServiceRegistry::Register(KVFrameworkServices::OpenURL, [&abertos](const QString &url) { abertos << url; });
    {
        TEnvSetting vazio{TfrmImportaIN20::ConfiguracaoLayout(), QString()};
        // The signal is emitted directly, which runs the link's handler without simulating a mouse
        // click on the rich text.
        Q_EMIT lblLayout->linkActivated(u"#"_s);
        EXPECT_TRUE(ui().LastText().contains(u"ImportaIN20/Layout"_s)) << ui().LastText().toStdString();
        EXPECT_TRUE(ui().LastText().contains(KVNetSettings::EnvironmentName(TfrmImportaIN20::ConfiguracaoLayout())));
    }
    {
        TEnvSetting endereco{TfrmImportaIN20::ConfiguracaoLayout(), u"https://ajuda.exemplo/in20"_s};
        Q_EMIT lblLayout->linkActivated(u"#"_s);
    }
    KVServiceRegistry::Unregister(KVFrameworkServices::OpenURL);
    // Exactly one address: the first activation showed its message and did not call the service.
    EXPECT_EQ(abertos, QStringList{u"https://ajuda.exemplo/in20"_s});
}

TEST_F(In20Janelas, TheNodeOpensTheViewOnA201703Quarter)
{
    AddQuarter(db, kOp, u"201703"_s);
    Plano(u"201703"_s, {kTributoB});
    Conta(kTributoB, u"201703"_s, "12.5");
    SetCurrent(kOp, u"201703"_s);
    // The registry creates views by name, so the financial views have to be registered before
    // Create is called.
    FinancialViews::Register();
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(u"TFrmIN20View"_s));
    // The registry returns a plain widget; the cast gives null if another class was registered
    // under this name.
    auto *v = qobject_cast<TFrmIN20View *>(w.get());
    ASSERT_NE(v, nullptr);
    v->show();
    EXPECT_EQ(v->windowTitle(), u"IN 20 - Cooperados"_s);
    ASSERT_EQ(Child<QTableView>(*v, u"cxGrid"_s)->model()->rowCount(), 1);
    EXPECT_EQ(Child<QTableView>(*v, u"cxGrid"_s)->model()->index(0, 6).data().toString(), u"12,50"_s);
}

} // namespace frm_in20_windows_test
