// The bulk-creation dialogs: the findings of the choices, the 2016 dialog run twice
// keeping the balances and once recreating the groups' accounts with zero balances,
// and the product dialog with the choices kept in the options row.
#include "entities/quadros/quadro_valor.h"
#include "framework/ui/kv_frm_form.h"
#include "periods/ui/accounts/frm_cria_conta_ato_cooperativo.h"
#include "periods/ui/accounts/frm_cria_conta_produto.h"
#include "periods/ui/accounts/frm_criar_conta_ato_cooperativo_apos2016.h"
#include "tests/support/test_balancete.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/ui/test_child.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace frm_cria_conta_ato_cooperativo_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

const QString kTri16 = u"201602"_s;

class DialogoCriacao : public BalanceteTest {
protected:
    // Starts the quarter with the modality COOPM, which all tests here share; only the quarter and
    // the chart differ.
    void trimestre(const QString &tri, const QString &plano, const QStringList &contasDoPlano)
    {
        TrimestreComPlano(tri, plano, contasDoPlano, u"COOPM"_s);
    }
    template <class T>
    static std::unique_ptr<T> dialogo()
    {
        return ShowKept<T>();
    }
    // Reads the quarter that is current at the call, not a fixed one, because the tests work in
    // three different quarters.
    QList<Linha> atuais() const { return linhas(kOp, QuadroValor::TrimestreAtual()); }
};

// Two parallel branches, under 3 and under 4, with eight accounts each. In each branch the last
// two have 0 as seventh digit, four accounts in all, and the counts in the tests below rely on
// these numbers.
const QStringList kPlano2016 = {u"3"_s,
                                u"31"_s,
                                u"311"_s,
                                u"3111"_s,
                                u"31111"_s,
                                u"311110"_s,
                                u"31111001"_s,
                                u"311110011"_s,
                                u"4"_s,
                                u"41"_s,
                                u"411"_s,
                                u"4111"_s,
                                u"41111"_s,
                                u"411110"_s,
                                u"41111001"_s,
                                u"411110011"_s};

} // namespace

TEST_F(DialogoCriacao, TheDialogUpTo2015CollectsItsFindingsInOneBox)
{
    trimestre(u"201302"_s, u"RN322"_s, {u"31111001"_s});
    auto d = dialogo<TFrmCriaContaAtoCooperativo>();
    EXPECT_TRUE(Child<QCheckBox>(*d, u"chkExcluir"_s)->isChecked());
    Child<QPushButton>(d, u"btnOK"_s)->click();
    // Missing groups and missing digits are reported together in one box, not one after the other.
    EXPECT_EQ(caixas(),
              QStringList{u"Atenção: Marque um ou mais grupos a serem incluídos\r\nMarque um ou mais digítos a "
                          u"serem incluídos"_s});
    // Typing a description checks its digit; emptying it unchecks it.
    d->cb[0]->setCurrentText(u"Ato Cooperativo Principal"_s);
    EXPECT_TRUE(d->chkDigito[0]->isChecked());
    d->cb[0]->setCurrentText(QString());
    EXPECT_FALSE(d->chkDigito[0]->isChecked());
    // The arrays count from zero, so index 4 is digit 5. Checking the box directly leaves its
    // description empty, which is the finding wanted here.
    d->chkDigito[4]->setChecked(true);
    d->chkGrupo[0]->setChecked(true);
    // Without this the box of the first OK would still be in the history and the exact comparison
    // below would fail.
    ui->ClearHistory();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(caixas(), QStringList{u"Atenção: Informe a descrição para o digíto 5"_s});
    EXPECT_NE(d->result(), KVModalResult::mrOk);
    EXPECT_TRUE(atuais().isEmpty());
}

TEST_F(DialogoCriacao, The2016DialogTwiceKeepingBalancesGivesTheSameAccountsAndAmounts)
{
    trimestre(kTri16, u"RN390"_s, kPlano2016);
    auto primeiro = dialogo<TFrmCriarContaAtoCooperativoApos2016>();
    EXPECT_TRUE(Child<QRadioButton>(*primeiro, u"rbManterSaldo"_s)->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(*primeiro, u"rbContasProduto"_s)->isChecked());
    Child<QPushButton>(primeiro, u"btnOK"_s)->click();
    EXPECT_EQ(primeiro->result(), KVModalResult::mrOk);
    EXPECT_TRUE(caixas().contains(u"Concluído: Criação das contas de Atos Cooperativos foi concluída com sucesso !"_s));
    // Built from 311110011 by putting 7 in the seventh place. The test stops if it is missing,
    // because the amount below is written to that row.
    ASSERT_NE(achar(atuais(), u"311110711"_s), nullptr);
    // An amount typed on an act account.
    db.exec({u"update balancete set credito = 100, saldo_final = 100 where id_conta = '311110711'"_s});
    auto segundo = dialogo<TFrmCriarContaAtoCooperativoApos2016>();
    Child<QPushButton>(segundo, u"btnOK"_s)->click();
    const QList<Linha> depois = atuais();
    auto terceiro = dialogo<TFrmCriarContaAtoCooperativoApos2016>();
    Child<QPushButton>(terceiro, u"btnOK"_s)->click();
    // Compares whole rows, not just codes, so a further run must neither add accounts nor count
    // the 100 a second time.
    EXPECT_EQ(atuais(), depois);
    EXPECT_EQ(achar(depois, u"311110711"_s)->saldoFinal, V("100"));
    EXPECT_EQ(achar(depois, u"3"_s)->saldoFinal, V("100"));
    EXPECT_NE(achar(depois, u"311110011"_s), nullptr);
    // The 16 accounts of the chart plus 12 act accounts make 28. The accounts with seventh digit 0
    // stay in this mode.
    EXPECT_EQ(depois.size(), kPlano2016.size() + 12);

    // Recreating the groups' accounts: zero balances and no 7th digit 0.
    auto zerar = dialogo<TFrmCriarContaAtoCooperativoApos2016>();
    Child<QRadioButton>(*zerar, u"rbZerarSaldo"_s)->setChecked(true);
    Child<QPushButton>(zerar, u"btnOK"_s)->click();
    const QList<Linha> zerado = atuais();
    EXPECT_EQ(achar(zerado, u"311110711"_s)->saldoFinal, V("0"));
    EXPECT_EQ(achar(zerado, u"3"_s)->saldoFinal, V("0"));
    EXPECT_EQ(achar(zerado, u"311110011"_s), nullptr);
    EXPECT_EQ(achar(zerado, u"31111001"_s), nullptr);
    // The four accounts with seventh digit 0 are gone: 31111001, 311110011, 41111001 and
    // 411110011. That leaves 16 - 4 + 12 = 24.
    EXPECT_EQ(zerado.size(), kPlano2016.size() - 4 + 12);
}

TEST_F(DialogoCriacao, The2016DialogOverTheWholeResultAndAfterAnErrorClosesWithOK)
{
    trimestre(kTri16, u"RN390"_s, kPlano2016);
    // Makes the database refuse one act account of the second branch, so the creation fails in the
    // middle of its work.
    recusarConta(db, u"411110711"_s, u"INSERT"_s);
    auto d = dialogo<TFrmCriarContaAtoCooperativoApos2016>();
    Child<QRadioButton>(*d, u"rbTodasContas"_s)->setChecked(true);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    // The error is told in a box, but the dialog still closes with OK, so mrOk does not mean that
    // the act accounts were created.
    EXPECT_EQ(d->result(), KVModalResult::mrOk);
    EXPECT_TRUE(
        caixas().last().startsWith(u"Erro: Ocorreu um erro durante a criação das contas de Atos Cooperativos. \r\n"_s));
    // The restore stands; no act account was written.
    EXPECT_EQ(atuais().size(), kPlano2016.size());
}

TEST_F(DialogoCriacao, ProductDialogCreatesTheCombinationAndKeepsTheChoices)
{
    trimestre(u"200904"_s, u"IN24"_s, {u"3"_s, u"31"_s, u"311"_s, u"3111"_s, u"311110010"_s});
    auto d = dialogo<TFrmCriaContaProduto>();
    // Checked without a description and with nothing marked for the later digits, this one choice
    // brings up all four findings at once.
    d->chkDigito9[u"1"_s]->setChecked(true);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(caixas(),
              QStringList{u"Atenção: Foram identificados erros, por favor corrija: \r\n\r\nInforme a descrição "
                          u"para o digíto 9/1\r\nMarque ao menos uma opção para o dígito 10.\r\nMarque ao menos "
                          u"uma opção para o dígito 11.\r\nMarque ao menos uma opção para os dígitos 12 e 13.\r\n"_s});
    // Cancel leaves the stored choices as they were.
    Child<QPushButton>(d, u"btnCancel"_s)->click();
    // Reads the stored choices afresh, not the widgets. value() also gives false for a key that is
    // not there.
    EXPECT_FALSE(TEscolhaContaProduto::Carregar().Digito9.value(u"1"_s));

    auto p = dialogo<TFrmCriaContaProduto>();
    p->chkDigito9[u"1"_s]->setChecked(true);
    p->edtDescricao9[u"1"_s]->setText(u"PLANO UM"_s);
    p->chkDigito9[u"2"_s]->setChecked(true);
    p->edtDescricao9[u"2"_s]->setText(u"PLANO DOIS"_s);
    p->chkDigito10[u"2"_s]->setChecked(true);
    p->chkDigito11[u"1"_s]->setChecked(true);
    p->chkDigito11[u"3"_s]->setChecked(true);
    p->chkDigito12e13[u"01"_s]->setChecked(true);
    Child<QPushButton>(p, u"btnOK"_s)->click();
    EXPECT_EQ(p->result(), KVModalResult::mrOk);
    EXPECT_TRUE(caixas().contains(u"Concluído: Criação das contas de Produtos foi concluído com sucesso !"_s));
    // Indexed by the length of the account, so it needs 14 slots to reach length 13.
    int porTamanho[14] = {};
    for (const Linha &l : atuais())
        if (l.conta.startsWith(u"31111001"_s) && l.conta != u"311110010"_s)
            ++porTamanho[l.conta.size()];
    // The choices multiply at each level: two ninth digits, times one tenth digit, times two
    // eleventh digits, times one ending. One full path is 311110011, 3111100112, 31111001121 and
    // 3111100112101.
    EXPECT_EQ((QList<int>{porTamanho[9], porTamanho[10], porTamanho[11], porTamanho[13]}), (QList<int>{2, 2, 4, 4}));
    const TEscolhaContaProduto guardada = TEscolhaContaProduto::Carregar();
    EXPECT_TRUE(guardada.Digito11.value(u"3"_s));
    EXPECT_EQ(guardada.Descricao9.value(u"2"_s), u"PLANO DOIS"_s);
}

} // namespace frm_cria_conta_ato_cooperativo_test
