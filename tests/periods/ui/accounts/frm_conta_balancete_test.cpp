// The account dialogs driven as a user would: lists and fields filled, OK pressed;
// a refusal keeps the dialog open with nothing written, an accepted account is
// written and the dialog closes with OK.
#include "entities/quadros/quadro_valor.h"
#include "framework/ui/kv_frm_form.h"
#include "periods/ui/accounts/conta_valores_edicao.h"
#include "periods/ui/accounts/frm_conta_balancete.h"
#include "periods/ui/accounts/frm_conta_balancete4.h"
#include "periods/ui/accounts/frm_conta_balancete_edita.h"
#include "periods/ui/accounts/frm_conta_balancete_rn322.h"
#include "tests/support/test_balancete.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/ui/test_child.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace frm_conta_balancete_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// Gives each test a shown dialog that the test itself owns. It must outlive its own closing,
// because the tests read result() after the OK that closes it.
class DialogoConta : public BalanceteTest {
protected:
    template <class T>
    static std::unique_ptr<T> dialogo()
    {
        return ShowKept<T>();
    }
    // Selects the first entry whose text begins with the given prefix, so the prefix must be long
    // enough to tell the entries apart.
    static void escolher(QComboBox *c, const QString &inicio)
    {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(inicio)) {
                c->setCurrentIndex(i);
                return;
            }
        // Records the failure with the missing prefix but does not stop the test, so later checks
        // may fail as a consequence.
        ADD_FAILURE() << inicio.toStdString();
    }
};

} // namespace

TEST_F(DialogoConta, IncludeA13DigitAccountFromTheListsAfterThe9DigitOneWasRefused)
{
    TrimestreComPlano(u"201104"_s, u"IN46"_s, {u"311110010"_s});
    inserir(kOp, u"201104"_s, u"311110010"_s, "0", "0", "0", "0", u"CONSULTAS"_s);
    auto d = dialogo<TFrmContaBalancete>();
    d->SetFID_conta(u"311110010"_s);
    // The dialog shows the first eight digits of the nine-digit account as the fixed part. The
    // ninth comes from its own list.
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtConta"_s)->text(), u"31111001"_s);
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtDescricao"_s)->text(), u"CONSULTAS"_s);
    // The ninth digit alone makes 311110012, which is a nine-digit account, and the group 311
    // demands thirteen.
    escolher(Child<QComboBox>(*d, u"cbDigito9"_s), u"2"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(caixas(), QStringList{u"Atenção: Para o grupo \"311\" as contas Analíticas devem possuem 13 Digítos."_s});
    EXPECT_NE(d->result(), KVModalResult::mrOk);

    // The 11th and 12-13 lists follow the 10th.
    escolher(Child<QComboBox>(*d, u"cbDigito11"_s), u"1"_s);
    // An 11th digit picked while the 10th is still missing does not hold: the list is back at its
    // first entry. That is why it is picked again below, after the 10th.
    EXPECT_EQ(Child<QComboBox>(*d, u"cbDigito11"_s)->currentIndex(), 0);
    escolher(Child<QComboBox>(*d, u"cbDigito10"_s), u"1"_s);
    escolher(Child<QComboBox>(*d, u"cbDigito11"_s), u"1"_s);
    escolher(Child<QComboBox>(*d, u"cbDigito12e13"_s), u"01"_s);
    // The fixed part and the lists are joined in order: 31111001, then 2, 1, 1 and 01.
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtContaCompleta"_s)->text(), u"3111100121101"_s);
    Child<QLineEdit>(*d, u"edtSaldoAnterior"_s)->setText(u"1.000,50"_s);
    Child<QLineEdit>(*d, u"edtCredito"_s)->setText(u"0,50"_s);
    // setText does not emit the signals that real typing or leaving the field would, so the
    // recalculation is asked for directly. In this group 3 account the credit adds to the previous
    // balance: 1.000,50 + 0,50 = 1.001,00.
    Child<TContaValoresEdicao>(*d, u"valores"_s)->Recalcular();
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtSaldoFinal"_s)->text(), u"1.001,00"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d->result(), KVModalResult::mrOk);
    // Including the thirteen-digit account also creates its missing parents with 9, 10 and 11
    // digits, next to the account that was already there.
    EXPECT_EQ(ContasAtuais(),
              (QStringList{u"311110010"_s, u"311110012"_s, u"3111100121"_s, u"31111001211"_s, u"3111100121101"_s}));
    EXPECT_EQ(achar(linhas(kOp, u"201104"_s), u"3111100121101"_s)->saldoFinal, V("1001"));
}

TEST_F(DialogoConta, AnAmountThatIsNotOneKeepsTheDialogOpen)
{
    TrimestreComPlano(u"201104"_s, u"IN46"_s, {u"461110010"_s});
    auto d = dialogo<TFrmContaBalancete>();
    d->SetFID_conta(u"461110010"_s);
    escolher(Child<QComboBox>(*d, u"cbDigito9"_s), u"5"_s);
    Child<QLineEdit>(*d, u"edtDescricao"_s)->setText(u"DESPESA"_s);
    Child<QLineEdit>(*d, u"edtDebito"_s)->setText(u"12,3,4"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    // The text with two commas is refused, and the message names the field and repeats what was
    // typed. The same dialog is then corrected and accepted, so a refusal must leave the other
    // fields usable.
    EXPECT_EQ(caixas(), QStringList{u"Atenção: Valor inválido em Débito: 12,3,4"_s});
    EXPECT_TRUE(ContasAtuais().isEmpty());
    Child<QLineEdit>(*d, u"edtDebito"_s)->setText(u"12,34"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    // The chosen 5 takes the place of the final 0 of 461110010. Nine digits are enough in this
    // group, unlike 311 in the test above.
    EXPECT_EQ(ContasAtuais(), QStringList{u"461110015"_s});
}

TEST_F(DialogoConta, FourDigitDialogRefusesAnAccountOutsideTheChart)
{
    TrimestreComPlano(u"200904"_s, u"IN24"_s, {u"3111"_s});
    auto d = dialogo<TFrmContaBalancete4>();
    d->SetFID_Conta(u"311"_s);
    // The digit typed here is appended to 311. That gives 3112, which the chart lacks, and later
    // 3111, the one account loaded.
    Child<QLineEdit>(*d, u"edtDigito"_s)->setText(u"2"_s);
    Child<QLineEdit>(*d, u"edtDescricao"_s)->setText(u"RECEITA"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(caixas(), QStringList{u"Atenção: A conta não existe no Plano de Contas Padrão da ANS"_s});
    Child<QLineEdit>(*d, u"edtDigito"_s)->setText(u"1"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d->result(), KVModalResult::mrOk);
    EXPECT_EQ(ContasAtuais(), QStringList{u"3111"_s});
}

TEST_F(DialogoConta, EditDialogByTheLengthOfTheAccount)
{
    TrimestreComPlano(u"201104"_s, u"IN46"_s, {u"311110010"_s});
    inserir(kOp, u"201104"_s, u"3111100101"_s, "0", "0", "0", "0", u"B"_s);
    struct Caso {
        const char *conta;
        QString fixo, alteravel;
        bool digitoHabilitado;
    };
    // The length decides what may change: the last digit of a nine-digit account, the last two
    // together of a thirteen-digit one, and no digit at all with ten or eleven. Only 3111100101
    // has a row in the trial balance, so the labels cannot depend on stored rows.
    const QList<Caso> casos = {
        {"311110010", u"1° a 8° digíto"_s, u"9° digíto"_s, true},
        {"3111100101", u"1° a 10° digíto"_s, QString(), false},
        {"31111001011", u"1° a 11° digíto"_s, QString(), false},
        {"3111100101101", u"1° a 11° digíto"_s, u"12° e 13° Digíto"_s, true},
    };
    for (const Caso &c : casos) {
        auto d = dialogo<TfrmContaBalanceteEdita>();
        d->SetConta(QString::fromLatin1(c.conta), u"X"_s);
        EXPECT_EQ(Child<QLabel>(*d, u"lblFixo"_s)->text(), c.fixo) << c.conta;
        EXPECT_EQ(Child<QLabel>(*d, u"lblAlteravel"_s)->text(), c.alteravel) << c.conta;
        EXPECT_EQ(Child<QLineEdit>(*d, u"edtDigito"_s)->isEnabled(), c.digitoHabilitado) << c.conta;
    }
    // With ten digits the code is locked and only the description can change, so the row is found
    // afterwards under the same account.
    auto d = dialogo<TfrmContaBalanceteEdita>();
    d->SetConta(u"3111100101"_s, u"B"_s);
    Child<QLineEdit>(*d, u"edtDescricao"_s)->setText(u"NOVA"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d->result(), KVModalResult::mrOk);
    EXPECT_EQ(achar(linhas(kOp, u"201104"_s), u"3111100101"_s)->descricao, u"NOVA"_s);
}

TEST_F(DialogoConta, CooperativeDialogIncludesTheActAndRefusesTheCurrentDigitOnEdit)
{
    TrimestreComPlano(u"201302"_s, u"RN322"_s, {u"41111001"_s, u"411110011"_s});
    inserir(kOp, u"201302"_s, u"41111001"_s, "0", "0", "0", "0", u"EVENTOS"_s);
    auto d = dialogo<TFrmContaBalanceteRN322>();
    d->Iniciar(u"I"_s, u"41111001"_s, u"EVENTOS"_s);
    EXPECT_EQ(d->windowTitle(), u"Incluir Conta"_s);
    // The seventh digit of 41111001 is 0, and this is the digit the dialog replaces.
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtDigitoOriginal"_s)->text(), u"0"_s);
    escolher(Child<QComboBox>(*d, u"cbDigito7"_s), u"2"_s);
    escolher(Child<QComboBox>(*d, u"cbAto"_s), u"Ato Cooperativo Auxiliar"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d->result(), KVModalResult::mrOk);
    // Putting 2 in the seventh place turns 41111001 into 41111021. The chart's nine-digit account
    // below it, 411110011, is carried along in the same way as 411110211.
    EXPECT_EQ(ContasAtuais(), (QStringList{u"41111001"_s, u"41111021"_s, u"411110211"_s}));

    auto e = dialogo<TFrmContaBalanceteRN322>();
    e->Iniciar(u"E"_s, u"41111021"_s, u"EVENTOS - Ato Cooperativo Auxiliar"_s);
    EXPECT_EQ(e->windowTitle(), u"Editar Conta"_s);
    EXPECT_FALSE(Child<QComboBox>(*e, u"cbAto"_s)->isVisible());
    EXPECT_EQ(Child<QComboBox>(*e, u"cbDigito7"_s)->currentText(), u"2"_s);
    // The dialog opens with the current digit 2 already selected, so pressing OK untouched asks
    // for no change and is refused.
    Child<QPushButton>(e, u"btnOK"_s)->click();
    // The inclusion above shares the same history of boxes, so only the newest one is compared.
    EXPECT_EQ(caixas().last(), u"Atenção: Informe um valor diferente do atual para o 7o digito."_s);
    EXPECT_NE(e->result(), KVModalResult::mrOk);
}

} // namespace frm_conta_balancete_test
