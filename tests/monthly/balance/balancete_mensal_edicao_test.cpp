/*
 * Drives the editing of a monthly trial balance against a test database: amounts are saved,
 * accounts included or deleted, and the rows read back to see what reached the parent accounts. An
 * account's parents are the prefixes of its code, so a saved amount has to appear on 111, 11 and 1
 * as well. Gravar, PodeIncluir and PodeExcluir answer with an empty string when all is well and
 * with the message for the user otherwise. Gravar with kId first is the fixture's own, which
 * writes a row directly; edicao.Gravar is the one under test.
 */
#include "monthly/balance/balancete_mensal_edicao.h"
#include "tests/support/test_mensal.h"

namespace balancete_mensal_edicao_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class BalanceteMensalEdicao : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        // The chart needs the base set-up done first. The edicao member is built before either of
        // them, when the period does not exist yet.
        CriarPeriodoComPlano();
    }
    TBalanceteMensalEdicao edicao{kId};
};

TEST_F(BalanceteMensalEdicao, ADebitIsCarriedToEveryParent)
{
    // The amounts are opening, debit, credit and closing. The parents start with the same figures
    // as the account, so afterwards they must match it again: 50 + 100 - 30 = 120.
    Gravar(kId, u"111111111"_s, "50", "0", "30", "20");
    for (const char *pai : {"111", "11", "1"})
        Gravar(kId, QString::fromLatin1(pai), "50", "0", "30", "20");
    EXPECT_EQ(edicao.Gravar(u"111111111"_s, V("50"), V("100"), V("30")), QString());
    EXPECT_EQ(Conta(kId, u"111111111"_s),
              (Linha{u"111111111"_s, u"CONTA DE TESTE 111111111"_s, V("50"), V("100"), V("30"), V("120")}));
    for (const char *pai : {"111", "11", "1"}) {
        const Linha l = Conta(kId, QString::fromLatin1(pai));
        EXPECT_EQ(l.debito, V("100")) << pai;
        EXPECT_EQ(l.saldoFinal, V("120")) << pai;
        EXPECT_EQ(l.saldoAnterior, V("50")) << pai;
    }
}

TEST_F(BalanceteMensalEdicao, CompensationAccountsStopAtTheirGroup)
{
    EXPECT_EQ(edicao.Gravar(u"191111111"_s, V("0"), V("100"), V("0")), QString());
    EXPECT_EQ(Conta(kId, u"191"_s).debito, V("100"));
    EXPECT_EQ(Conta(kId, u"19"_s).debito, V("100"));
    // Account 1 must stay untouched: compensation accounts under 19 are not part of the total of
    // the assets.
    EXPECT_EQ(Conta(kId, u"1"_s).debito, V("0"));
}

TEST_F(BalanceteMensalEdicao, CreditIsStoredPositiveAndRounded)
{
    // Two conversions at once: the opening 10.005 is stored as 10.00, not 10.01, and the credit
    // given as -10 loses its sign.
    EXPECT_EQ(edicao.Gravar(u"211111111"_s, V("10.005"), V("0"), V("-10")), QString());
    const Linha l = Conta(kId, u"211111111"_s);
    EXPECT_EQ(l.credito, V("10"));
    EXPECT_EQ(l.saldoAnterior, V("10"));
    // Liabilities: opening - debit + credit.
    EXPECT_EQ(l.saldoFinal, V("20"));
    EXPECT_EQ(Conta(kId, u"2"_s).credito, V("10"));
}

TEST_F(BalanceteMensalEdicao, AccountsThatTakeNoAmountsAreRefused)
{
    // A snapshot of all rows, since a refused amount must not change the account or any parent.
    const QList<Linha> antes = Linhas(kId);
    EXPECT_EQ(edicao.Gravar(u"1211111110001"_s, V("1"), V("0"), V("0")),
              u"Esta conta não permite lançamento, somente as contas Analíticas de 9 dígitos"_s);
    EXPECT_EQ(edicao.Gravar(u"121"_s, V("1"), V("0"), V("0")),
              u"Esta conta não permite lançamento, somente as contas Analíticas de 9 dígitos"_s);
    // Nine digits alone are not enough: 1211111110001 lies below this account, so amounts belong
    // there.
    EXPECT_EQ(edicao.Gravar(u"121111111"_s, V("1"), V("0"), V("0")),
              u"Não pode lançar nesta conta 121111111 pois ela possui conta de nível superior."_s);
    EXPECT_EQ(Linhas(kId), antes);
}

TEST_F(BalanceteMensalEdicao, ParentsOfAChange)
{
    EXPECT_EQ(
        TBalanceteMensalEdicao::Superiores(u"111111111"_s),
        (QStringList{u"11111111"_s, u"1111111"_s, u"111111"_s, u"11111"_s, u"1111"_s, u"111"_s, u"11"_s, u"1"_s}));
    EXPECT_EQ(TBalanceteMensalEdicao::Superiores(u"291111111"_s).back(), u"29"_s);
    // A 13-digit code of group 3 skips its 12-digit prefix, while one under 4615 has it as a real
    // level of the chart.
    EXPECT_FALSE(TBalanceteMensalEdicao::Superiores(u"3111111110001"_s).contains(u"311111111000"_s));
    EXPECT_TRUE(TBalanceteMensalEdicao::Superiores(u"4615111110001"_s).contains(u"461511111000"_s));
}

TEST_F(BalanceteMensalEdicao, AMissingAccountIsReported)
{
    // The failure comes back as text and not as an exception, so callers must look at the result.
    TBalanceteMensalEntity nada;
    EXPECT_EQ(edicao.AtualizarSuperiores(u"999999999"_s, nada),
              u"Recálculo de Saldo. Houve uma falha interna no aplicativo. A conta 999999999 não foi encontrada."_s);
}

TEST_F(BalanceteMensalEdicao, IncludeRules)
{
    Gravar(kId, u"31111101"_s, "0");
    // The group is tested before the length: this code has the right eight digits and is still
    // refused.
    EXPECT_EQ(edicao.PodeIncluir(u"11111111"_s),
              u"O Grupo \"1\" não permite inclusão de contas, somente os grupos 3 e 4."_s);
    EXPECT_EQ(edicao.PodeIncluir(u"311111111"_s), u"Posicione na conta de 8 dígitos a partir da qual irá incluir."_s);
    EXPECT_EQ(edicao.PodeIncluir(u"31111101"_s), u"Esta opção é utilizada somente por Cooperativas."_s);
    // The same edicao object gives another answer after this update, so the modality has to be
    // read on each call and not kept.
    db.exec({u"update competencia_mensal set modalidade_id = 'COOPM'"_s});
    EXPECT_EQ(edicao.PodeIncluir(u"31111101"_s), QString());
}

TEST_F(BalanceteMensalEdicao, DeleteRulesAndTheParentsLoseTheAmounts)
{
    EXPECT_EQ(edicao.PodeExcluir(u"1111"_s), u"Somente contas com 8 ou 9 digítos podem ser excluídas !"_s);
    // An account can go only while another of the same length stays beside it; 111111112, added
    // next, lifts this refusal.
    EXPECT_EQ(edicao.PodeExcluir(u"111111111"_s),
              u"Você deverá cadastrar uma conta de nível idêntico para poder excluir esta Conta."_s);
    Gravar(kId, u"111111112"_s, "0");
    ASSERT_EQ(edicao.Gravar(u"111111111"_s, V("5"), V("7"), V("2")), QString());
    ASSERT_EQ(edicao.Gravar(u"111111112"_s, V("1"), V("0"), V("0")), QString());
    EXPECT_EQ(edicao.PodeExcluir(u"111111111"_s), QString());
    edicao.Excluir(u"111111111"_s);
    // An empty code is how the fixture's Conta shows that the row is gone.
    EXPECT_EQ(Conta(kId, u"111111111"_s).conta, QString());
    for (const char *pai : {"111", "11", "1"}) {
        const Linha l = Conta(kId, QString::fromLatin1(pai));
        // The parents keep just what the sibling holds: of the openings 5 + 1 only the 1 stays,
        // and the 7 of debit and 2 of credit are gone.
        EXPECT_EQ(l.saldoAnterior, V("1")) << pai;
        EXPECT_EQ(l.debito, V("0")) << pai;
        EXPECT_EQ(l.saldoFinal, V("1")) << pai;
    }
}

TEST_F(BalanceteMensalEdicao, DeletingAnEightDigitAccountTakesItsAccountsAlong)
{
    // 31111102 is there only as the sibling that lets 31111101 be deleted; the two nine-digit
    // accounts lie below 31111101.
    for (const char *c : {"31111101", "31111102", "311111011", "311111012"})
        Gravar(kId, QString::fromLatin1(c), "0");
    ASSERT_EQ(edicao.Gravar(u"311111011"_s, V("0"), V("0"), V("9")), QString());
    EXPECT_EQ(Conta(kId, u"31111101"_s).credito, V("9"));
    ASSERT_EQ(edicao.PodeExcluir(u"31111101"_s), QString());
    edicao.Excluir(u"31111101"_s);
    EXPECT_EQ(Conta(kId, u"311111011"_s).conta, QString());
    EXPECT_EQ(Conta(kId, u"311111012"_s).conta, QString());
    // The 9 of credit was entered two levels down, so deleting the eight-digit account must take
    // it off the parents too.
    EXPECT_EQ(Conta(kId, u"31"_s).credito, V("0"));
    EXPECT_EQ(Conta(kId, u"3"_s).saldoFinal, V("0"));
    EXPECT_EQ(TBalanceteMensalEdicao::PerguntaExcluir(u"31111101"_s, u"X"_s),
              u"Deseja excluir a conta do Balancete ?\r\n\r\nConta: 31111101\r\nDescrição: X"_s);
}

TEST_F(BalanceteMensalEdicao, TheGridReadsOneGroupInCodeOrder)
{
    const auto contas = [this](QChar de, QChar ate) {
        QStringList out;
        for (const TBalanceteMensalLinha &l : edicao.Ler(de, ate))
            out << l.Conta.Conta;
        return out;
    };
    // The order is that of text, not of numbers: 211111111 comes before 29.
    EXPECT_EQ(contas(u'2', u'2'), (QStringList{u"2"_s, u"21"_s, u"211111111"_s, u"29"_s, u"291111111"_s}));
    const QStringList despesas = contas(u'4', u'7');
    EXPECT_EQ(despesas.front(), u"4"_s);
    EXPECT_TRUE(despesas.contains(u"4615111110001"_s));
    // The range goes by the first digit and includes both ends; the last row is a 13-digit
    // account, with its length in Digitos.
    EXPECT_EQ(edicao.Ler(u'4', u'7').back().Digitos, 13);
}

} // namespace balancete_mensal_edicao_test
