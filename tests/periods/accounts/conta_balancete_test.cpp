// The checks and writes of the account dialogs of the trial balance: inclusion of 9-
// and 13-digit accounts, of 4-digit accounts, the edit of an account and the
// cooperative's 7th digit, each with the refusals of its edge cases and a database
// failure half-way that leaves the trial balance as it was.
#include "framework/system/kv_exception.h"
#include "periods/accounts/conta_balancete.h"
#include "periods/accounts/conta_balancete4.h"
#include "periods/accounts/conta_balancete_edita.h"
#include "periods/accounts/conta_balancete_rn322.h"
#include "entities/quadros/quadro_valor.h"
#include "tests/support/test_balancete.h"

namespace conta_balancete_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// The builder below follows the order of the dialog: Iniciar splits the code into its parts,
// Compor joins them again, and the description comes last because Iniciar fills it from the trial
// balance.
class ContaBalancete : public BalanceteTest {
protected:
    // The inclusion of a whole code, as the dialog composes it from the lists.
    TContaBalanceteInclusao inclusao(const QString &conta, const QString &descricao = u"RECEITA"_s)
    {
        TContaBalanceteInclusao i;
        i.Iniciar(conta);
        i.Compor();
        i.descricao9 = descricao;
        return i;
    }
};

} // namespace

TEST(ContaBalanceteRegras, DigitRulesOfAProductAccountAreCollectedInOneText)
{
    struct Caso {
        const char *conta;
        QString erros;
    };
    // Digits are counted from one. In 4111100123501 the 10th is 3, the 11th is 5 and the last two
    // are 01, so two rules fail and their messages are joined, one per line. In 4111100121121 a
    // 12th digit of 2 breaks its own rule and also makes 21, which is outside 01 to 12, so one
    // wrong digit gives two messages.
    const QList<Caso> casos = {
        {"3111100121101", QString()},
        {"4111100121501", u"Erro Dígito 11: dever ser 1, 3 ou 4\r\n"_s},
        {"4111100122113", u"Erro Dígito 12 e 13: dever ser 01 a 12\r\n"_s},
        {"4111100123501", u"Erro Dígito 10: dever ser 1 ou 2\r\nErro Dígito 11: dever ser 1, 3 ou 4\r\n"_s},
        {"4111100121100", u"Erro Dígito 12 e 13: dever ser 01 a 12\r\n"_s},
        {"4111100121121", u"Erro Dígito 12: deve ser 0 ou 1\r\nErro Dígito 12 e 13: dever ser 01 a 12\r\n"_s},
        // The levels between: only their own digits.
        {"4111100121", QString()},
        {"41111001215", u"Erro Dígito 11: dever ser 1, 3 ou 4\r\n"_s},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ContaBalanceteRegras::ErrosDigitosProduto(QString::fromLatin1(c.conta)), c.erros) << c.conta;
}

TEST_F(ContaBalancete, A9DigitProductAccountIsRefusedAndThe13DigitOneIsIncludedWithItsParents)
{
    // The plan holds only the variant with 9th digit 0. The accounts below use 9th digit 2 and are
    // still found through it.
    TrimestreComPlano(u"201104"_s, u"IN46"_s, {u"311110010"_s});
    EXPECT_EQ(inclusao(u"311110012"_s).Verificar(),
              u"Para o grupo \"311\" as contas Analíticas devem possuem 13 Digítos."_s);

    // The code splits into 31111001, 9th digit 2, 10th digit 1, 11th digit 1 and 01 for the last
    // two. The description given belongs to the nine-digit account, and the deeper levels take
    // theirs from the lists.
    TContaBalanceteInclusao i = inclusao(u"3111100121101"_s, u"CONSULTAS"_s);
    EXPECT_EQ(i.id_conta_completa(), u"3111100121101"_s);
    EXPECT_EQ(i.descricao10(), u"Planos operados antes da vigência da Lei 9656/98"_s);
    i.saldo_anterior = V("100");
    i.debito = V("10");
    i.credito = V("40.5");
    ASSERT_EQ(i.Verificar(), QString());
    // Four rows come from one inclusion: the account itself and its parents of 9, 10 and 11
    // digits. The final balance is worked out in the process: 100 - 10 + 40.5 = 130.5.
    i.Gravar();
    const QList<Linha> rows = linhas(kOp, u"201104"_s);
    ASSERT_EQ(rows.size(), 4);
    // The parents take the new account's values in the same transaction.
    EXPECT_EQ(*achar(rows, u"311110012"_s),
              (Linha{u"311110012"_s, u"CONSULTAS"_s, V("100"), V("10"), V("40.5"), V("130.5")}));
    EXPECT_EQ(achar(rows, u"31111001211"_s)->descricao, u"Plano individual e familiar"_s);
    // Group 3 takes credits as increases.
    EXPECT_EQ(*achar(rows, u"3111100121101"_s),
              (Linha{u"3111100121101"_s, u"Ambulatorial"_s, V("100"), V("10"), V("40.5"), V("130.5")}));
    // Verificar looks at the trial balance anew each time, so the same object that passed before
    // the writing is refused after it.
    EXPECT_EQ(i.Verificar(), u"A Conta \"3111100121101\" já existe no Balancete."_s);
}

TEST_F(ContaBalancete, ChecksComeInTheirOrder)
{
    TrimestreComPlano(u"201104"_s, u"IN46"_s, {u"461110010"_s, u"521110010"_s});
    struct Caso {
        const char *conta;
        QString descricao;
        QString recusa;
    };
    const QString semPlano = u"A conta não existe no Plano de Contas Padrão da ANS !"_s;
    // Most rows break one rule while meeting those checked before it, which fixes the order of the
    // messages. 4111100121501 gets the message about its digits although no account of group 411
    // was put in the plan, so the digits are checked before the plan.
    const QList<Caso> casos = {
        {"", u"X"_s, u"Não foi informada a conta."_s},
        {"111110010", u"X"_s, u"Não pode incluir contas nos grupos 1 e 2."_s},
        {"4611100", u"X"_s, u"Somente contas de 9 e 13 digítos podem ser incluídas."_s},
        {"4611100101101", u"X"_s, u"O grupo \"461\" não permite contas Analíticas de 13 Digítos."_s},
        // A 9-digit expense account through its variant with 9th digit 0; not for group 5.
        {"461110015", u"X"_s, QString()},
        {"521110015", u"X"_s, semPlano},
        {"461120015", u"X"_s, semPlano},
        {"4111100121501", u"X"_s, u"Erro Dígito 11: dever ser 1, 3 ou 4\r\n"_s},
        {"461110010", u"  "_s, u"Não foi informada a descrição da conta."_s},
    };
    // The fields are filled by hand because the codes may be too short or empty. For 4111100121501
    // the first eight digits go to id_conta, the 9th, 2, to digito9, and the rest, 1501, gives "1
    // - dez", "5 - onze" and "01 - cobertura". The class takes the digits from the start of each
    // list entry.
    for (const Caso &c : casos) {
        TContaBalanceteInclusao i;
        i.id_conta = QString::fromLatin1(c.conta).left(8);
        i.digito9 = QString::fromLatin1(c.conta).mid(8, 1);
        const QString resto = QString::fromLatin1(c.conta).mid(9);
        i.item10 = resto.mid(0, 1) + u" - dez"_s;
        i.item11 = resto.mid(1, 1) + u" - onze"_s;
        i.item12e13 = resto.mid(2, 2) + u" - cobertura"_s;
        // Without this, a nine-digit code would carry entries such as " - dez", a choice without a
        // digit, where the dialog has no choice.
        if (resto.isEmpty())
            i.item10 = i.item11 = i.item12e13 = QString();
        i.Compor();
        i.descricao9 = c.descricao;
        EXPECT_EQ(i.Verificar(), c.recusa) << c.conta;
    }
}

TEST_F(ContaBalancete, ThePredefinedSubAccountsKeepTheir9thDigitFrom200901)
{
    const QString recusa = u"As subcontas 31192116, 31192216, 31196116 e 31196216 devem adotar a\r\ncodificação "
                           u"predefinida pela ANS, ou seja, não poderá alterar o 9 digito."_s;
    // In 3119211651101 the first eight digits are 31192116 and the 9th is 5, which is refused. The
    // same account with 9th digit 1 passes.
    TrimestreComPlano(u"200901"_s, u"IN24"_s, {u"311110010"_s});
    EXPECT_EQ(inclusao(u"3119211651101"_s).Verificar(), recusa);
    EXPECT_EQ(inclusao(u"3119211611101"_s).Verificar(), QString());
    // Moves to a quarter before the rule begins. The code refused in 200901 is accepted in 200804,
    // so the check depends on the current quarter.
    TrimestreComPlano(u"200804"_s, u"IN09"_s, {u"311110010"_s});
    EXPECT_EQ(inclusao(u"3119211651101"_s).Verificar(), QString());
}

TEST_F(ContaBalancete, StartingFromTheSelectedAccountPicksItsDigitsAndDescription)
{
    TrimestreComPlano(u"201104"_s, u"IN46"_s, {u"311110010"_s});
    // Only the nine-digit parent is stored, not the account selected below. The description
    // CONSULTAS therefore comes from the parent's row.
    inserir(kOp, u"201104"_s, u"311110012"_s, "0", "0", "0", "0", u"CONSULTAS"_s);
    TContaBalanceteInclusao i;
    i.Iniciar(u"3111100122307"_s);
    EXPECT_EQ(i.id_conta, u"31111001"_s);
    EXPECT_EQ(i.digito9, u"2"_s);
    EXPECT_EQ(i.descricao9, u"CONSULTAS"_s);
    EXPECT_EQ(i.digito10(), u"2"_s);
    EXPECT_EQ(i.item11, u"3 - Plano Coletivo Empresarial"_s);
    EXPECT_EQ(i.digito12e13(), u"07"_s);
    // No 10th digit: the 11th and 12-13 go back to no choice.
    i.item10.clear();
    i.Compor();
    EXPECT_EQ(i.id_conta_completa(), u"311110012"_s);
}

TEST_F(ContaBalancete, ARefusedParentLeavesTheTrialBalanceAsItWas)
{
    TrimestreComPlano(u"201104"_s, u"IN46"_s, {u"311110010"_s});
    // Makes the database refuse the 11-digit parent, one row in the middle of the four that an
    // inclusion writes. Verificar cannot see this coming and passes, so the failure happens inside
    // Gravar.
    recusarConta(db, u"31111001211"_s, u"INSERT"_s);
    TContaBalanceteInclusao i = inclusao(u"3111100121101"_s);
    ASSERT_EQ(i.Verificar(), QString());
    EXPECT_THROW(i.Gravar(), EKVError);
    // The trial balance had no accounts before, so an empty list proves that the rows written
    // ahead of the failure were undone too.
    EXPECT_TRUE(ContasAtuais().isEmpty());
}

TEST_F(ContaBalancete, FourDigitInclusion)
{
    TrimestreComPlano(u"200904"_s, u"IN24"_s, {u"3111"_s, u"4611"_s});
    // Stored beforehand so that the check for an existing account has something to find. 3111 is
    // in the plan but not in the trial balance, which leaves it free for inclusion.
    inserir(kOp, u"200904"_s, u"4611"_s, "0", "0", "0", "0");
    struct Caso {
        const char *digito;
        QString descricao;
        QString recusa;
    };
    // The digit is added to 311. No digit gives three digits and "11" gives five, both refused for
    // their length, while "2" gives 3112, which is not in the plan.
    const QList<Caso> casos = {
        {"", u"X"_s, u"Somente contas de 4 digítos podem ser incluídas."_s},
        {"11", u"X"_s, u"Somente contas de 4 digítos podem ser incluídas."_s},
        {"2", u"X"_s, u"A conta não existe no Plano de Contas Padrão da ANS"_s},
        {"1", u""_s, u"Não foi informada a descrição da conta."_s},
        {"1", u"RECEITA"_s, QString()},
    };
    for (const Caso &c : casos) {
        TContaBalancete4Inclusao i;
        i.Iniciar(u"311"_s);
        i.digito_alteravel = QString::fromLatin1(c.digito);
        i.descricao = c.descricao;
        EXPECT_EQ(i.Verificar(), c.recusa) << c.digito;
    }
    TContaBalancete4Inclusao existente;
    // Given a four-digit code, Iniciar takes the last digit from it, so digito_alteravel need not
    // be set here.
    existente.Iniciar(u"4611"_s);
    existente.descricao = u"X"_s;
    EXPECT_EQ(existente.Verificar(), u"A Conta \"4611\" já existe no Balancete."_s);
    TContaBalancete4Inclusao grupo1;
    grupo1.Iniciar(u"1211"_s);
    // 1211 is not in the plan either, but the message is about the group, so the group is checked
    // first.
    EXPECT_EQ(grupo1.Verificar(), u"Não pode incluir contas nos grupos 1 e 2."_s);

    TContaBalancete4Inclusao i;
    i.Iniciar(u"3111"_s);
    i.descricao = u"CONTRAPRESTAÇÕES"_s;
    i.saldo_anterior = V("10");
    i.credito = V("5");
    // An account of group 3 grows with credits, and the final balance comes from the writing: 10 +
    // 5 = 15.
    i.Gravar();
    EXPECT_EQ(*achar(linhas(kOp, u"200904"_s), u"3111"_s),
              (Linha{u"3111"_s, u"CONTRAPRESTAÇÕES"_s, V("10"), V("0"), V("5"), V("15")}));
}

TEST_F(ContaBalancete, EditingThe9thDigitMovesTheProductAccountsWithTheirValues)
{
    TrimestreComPlano(u"201104"_s, u"IN46"_s, {u"311110010"_s});
    // Three of these accounts begin with 311110010 and must move together. The last,
    // 3111100111101, has 9th digit 1 and belongs to another account, so it must stay.
    inserir(kOp, u"201104"_s, u"311110010"_s, "0", "0", "0", "0", u"A"_s);
    inserir(kOp, u"201104"_s, u"3111100101"_s, "0", "0", "0", "0", u"B"_s);
    inserir(kOp, u"201104"_s, u"3111100101101"_s, "1", "2", "3", "4", u"C"_s);
    inserir(kOp, u"201104"_s, u"3111100111101"_s, "5", "6", "7", "8", u"D"_s);
    TContaBalanceteEdicao e;
    e.Iniciar(u"311110010"_s, u"A"_s);
    EXPECT_EQ(e.DigitosAlteraveis(), 1);
    e.digito_alteravel = u"5"_s;
    e.descricao = u"NOVA"_s;
    ASSERT_EQ(e.Verificar(), QString());
    // The change replaces the 9th digit inside the longer codes as well: 3111100101101 becomes
    // 3111100151101 and keeps its values and its description. Only the edited account takes the
    // new description.
    e.Gravar();
    const QList<Linha> rows = linhas(kOp, u"201104"_s);
    // The list is complete, so it also shows that no row is left under the old codes. It is sorted
    // as text, which puts the 13-digit 3111100111101 before 311110015.
    EXPECT_EQ(ContasAtuais(), (QStringList{u"3111100111101"_s, u"311110015"_s, u"3111100151"_s, u"3111100151101"_s}));
    EXPECT_EQ(*achar(rows, u"3111100151101"_s), (Linha{u"3111100151101"_s, u"C"_s, V("1"), V("2"), V("3"), V("4")}));
    EXPECT_EQ(achar(rows, u"311110015"_s)->descricao, u"NOVA"_s);
}

TEST_F(ContaBalancete, EditRefusals)
{
    TrimestreComPlano(u"201104"_s, u"IN46"_s, {u"311110010"_s});
    inserir(kOp, u"201104"_s, u"311110010"_s, "0", "0", "0", "0", u"A"_s);
    inserir(kOp, u"201104"_s, u"311110011"_s, "0", "0", "0", "0", u"A"_s);
    inserir(kOp, u"201104"_s, u"3111100101"_s, "0", "0", "0", "0", u"B"_s);
    struct Caso {
        const char *conta;
        const char *digitos;
        QString descricao;
        QString recusa;
    };
    // The length of the account decides what may change: the 9th digit for nine digits, the last
    // two for 13, and just the description for ten. So a digit given for 3111100101 is refused and
    // no digit is accepted. Giving 0 to 311110010 keeps its own code, which does not count as
    // already existing, and the check goes on to the blank description.
    const QList<Caso> casos = {
        {"3111100101", "1", u"B"_s, u"A conta deve ter 9 ou 13 digítos."_s},
        {"3111100101", "", u"NOVA B"_s, QString()},
        {"311110010", "", u"A"_s, u"A conta deve ter 9 ou 13 digítos."_s},
        {"311110010", "1", u"A"_s, u"A conta 311110011 já existe no Balancete"_s},
        {"311110010", "0", u" "_s, u"Informe a descrição."_s},
        {"3111100101101", "13", u"C"_s, u"Erro Dígito 12 e 13: dever ser 01 a 12\r\n"_s},
        {"3111100101101", "12", u"C"_s, QString()},
    };
    for (const Caso &c : casos) {
        TContaBalanceteEdicao e;
        e.Iniciar(QString::fromLatin1(c.conta), u"X"_s);
        e.digito_alteravel = QString::fromLatin1(c.digitos);
        e.descricao = c.descricao;
        EXPECT_EQ(e.Verificar(), c.recusa) << c.conta << " " << c.digitos;
    }
    TContaBalanceteEdicao dez;
    dez.Iniciar(u"3111100101"_s, u"B"_s);
    // No digit can change here, so Gravar writes the new description on the same code.
    EXPECT_EQ(dez.DigitosAlteraveis(), 0);
    dez.descricao = u"NOVA B"_s;
    dez.Gravar();
    EXPECT_EQ(achar(linhas(kOp, u"201104"_s), u"3111100101"_s)->descricao, u"NOVA B"_s);
}

TEST_F(ContaBalancete, CooperativeActAccountByThe7thDigit)
{
    // The plan has two nine-digit accounts under 41111001 and one, 411110021, under 41111002. The
    // last must not be picked up by the inclusion below.
    TrimestreComPlano(u"201302"_s, u"RN322"_s, {u"41111001"_s, u"411110011"_s, u"411110012"_s, u"411110021"_s});
    inserir(kOp, u"201302"_s, u"41111001"_s, "0", "0", "0", "0", u"EVENTOS"_s);
    TContaBalanceteRN322 r;
    r.Iniciar(TContaBalanceteRN322::TAcao::Incluir, u"41111001"_s, u"EVENTOS"_s);
    EXPECT_EQ(r.Verificar(), u"Informe o 7 dígito."_s);
    // The 7th digit of 41111001 is 0. Putting 2 there gives 41111021, the code that is included.
    r.digito7 = u"2"_s;
    EXPECT_EQ(r.Verificar(), u"Não foi informada a descrição."_s);
    r.ato = u"Ato Cooperativo Auxiliar"_s;
    ASSERT_EQ(r.Verificar(), QString());
    // The nine-digit accounts come from the plan, as the trial balance holds only 41111001.
    // 411110011 and 411110012 become 411110211 and 411110212 with their plan names, and the act is
    // added to each description. The original 41111001 stays.
    r.Gravar();
    const QList<Linha> rows = linhas(kOp, u"201302"_s);
    EXPECT_EQ(ContasAtuais(), (QStringList{u"41111001"_s, u"41111021"_s, u"411110211"_s, u"411110212"_s}));
    EXPECT_EQ(achar(rows, u"41111021"_s)->descricao, u"EVENTOS - Ato Cooperativo Auxiliar"_s);
    EXPECT_EQ(achar(rows, u"411110211"_s)->descricao, u"CONTA DE TESTE 411110011 - Ato Cooperativo Auxiliar"_s);
    EXPECT_EQ(r.Verificar(), u"A Conta \"41111021\" já existe no Balancete."_s);

    TContaBalanceteRN322 e;
    e.Iniciar(TContaBalanceteRN322::TAcao::Editar, u"41111021"_s, u"EVENTOS"_s);
    // Iniciar leaves the current digit, 2, in place when editing, so checking before any choice is
    // made is refused as no change.
    EXPECT_EQ(e.Verificar(), u"Informe um valor diferente do atual para o 7o digito."_s);
    e.digito7 = u"7"_s;
    ASSERT_EQ(e.Verificar(), QString());
    e.Gravar();
    // Editing moves the rows instead of adding new ones: the codes with 7th digit 2 are gone and
    // the same three stand under 7. 41111001 has 7th digit 0 and is not touched.
    EXPECT_EQ(ContasAtuais(), (QStringList{u"41111001"_s, u"41111071"_s, u"411110711"_s, u"411110712"_s}));

    TContaBalanceteRN322 fora;
    fora.Iniciar(TContaBalanceteRN322::TAcao::Incluir, u"46111001"_s, u"X"_s);
    fora.digito7 = u"1"_s;
    fora.ato = u"Ato Não Cooperado"_s;
    EXPECT_EQ(fora.Verificar(), u"O grupo \"461\" não permite contas Analíticas de 13 Digítos."_s);
    // The plan has 411110021 below this code but not 41111002 itself. A longer account in the plan
    // is not enough, and the message names the code that was looked for.
    TContaBalanceteRN322 semPlano;
    semPlano.Iniciar(TContaBalanceteRN322::TAcao::Incluir, u"41111002"_s, u"X"_s);
    semPlano.digito7 = u"1"_s;
    semPlano.ato = u"Ato Não Cooperado"_s;
    EXPECT_EQ(semPlano.Verificar(), u"A conta não existe no Plano de Contas Padrão da ANS ! 41111002"_s);
}

TEST_F(ContaBalancete, ChangingThe7thDigitMovesTheAmountsBetweenThe7DigitAccounts)
{
    TrimestreComPlano(u"201401"_s, u"RN322"_s, {u"41111001"_s});
    // Stores the chain of parents down to both seven-digit accounts, the one that loses the
    // amounts and the one that receives them.
    for (const char *c : {"4", "41", "411", "4111", "41111", "411110", "4111102", "4111107"})
        inserir(kOp, u"201401"_s, QString::fromLatin1(c), "0", "0", "0", "0");
    inserir(kOp, u"201401"_s, u"41111021"_s, "10", "4", "1", "13");
    inserir(kOp, u"201401"_s, u"411110211"_s, "10", "4", "1", "13");
    // Gives the parents the amounts of the only account below them, as a consistent trial balance
    // would have. 4111107 is left at zero because nothing is under it yet. In group 4 debits
    // increase the balance: 10 + 4 - 1 = 13.
    db.exec({u"update balancete set saldo_anterior = 10, debito = 4, credito = 1, saldo_final = 13 where "
             u"char_length(id_conta) <= 7 and id_conta <> '4111107'"_s});
    TContaBalanceteRN322 e;
    e.Iniciar(TContaBalanceteRN322::TAcao::Editar, u"41111021"_s, u"EVENTOS"_s);
    e.digito7 = u"7"_s;
    ASSERT_EQ(e.Verificar(), QString());
    e.Gravar();
    const QList<Linha> rows = linhas(kOp, u"201401"_s);
    // 4111102 gives up what moved, 10 - 10 = 0 and so on for each column, and 4111107 goes from
    // zero to the same amounts. Both rows remain, even the one now at zero.
    EXPECT_EQ(*achar(rows, u"4111102"_s), (Linha{u"4111102"_s, u"CONTA DE TESTE"_s, V("0"), V("0"), V("0"), V("0")}));
    EXPECT_EQ(*achar(rows, u"4111107"_s), (Linha{u"4111107"_s, u"CONTA DE TESTE"_s, V("10"), V("4"), V("1"), V("13")}));
    // 411110 is above both seven-digit accounts, so the move must leave it at 13. Adding without
    // subtracting would give 26.
    EXPECT_EQ(achar(rows, u"411110"_s)->saldoFinal, V("13"));
    EXPECT_EQ(achar(rows, u"41111071"_s)->saldoFinal, V("13"));
}

TEST_F(ContaBalancete, ACooperativeInclusionRefusedHalfWayWritesNothing)
{
    TrimestreComPlano(u"201302"_s, u"RN322"_s, {u"41111001"_s, u"411110011"_s, u"411110012"_s});
    // Refuses the second nine-digit account of the inclusion. 41111001 is in the plan but not in
    // the trial balance, so after the failure the list must be empty: neither 41111021 nor
    // 411110211 may remain.
    recusarConta(db, u"411110212"_s, u"INSERT"_s);
    TContaBalanceteRN322 r;
    r.Iniciar(TContaBalanceteRN322::TAcao::Incluir, u"41111001"_s, u"EVENTOS"_s);
    r.digito7 = u"2"_s;
    r.ato = u"Ato Cooperativo Auxiliar"_s;
    ASSERT_EQ(r.Verificar(), QString());
    EXPECT_THROW(r.Gravar(), EKVError);
    EXPECT_TRUE(ContasAtuais().isEmpty());
}

} // namespace conta_balancete_test
