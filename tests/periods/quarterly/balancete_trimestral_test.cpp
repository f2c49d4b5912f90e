// The quarterly trial-balance view's rules: the post of typed values with its rounding
// and roll-up, which accounts take values, the checks before the account dialogs, the
// deletion of an account with its sibling rules, the auditor read-out and the import
// options, each with a database failure half-way that leaves the trial balance whole.
#include "entities/quadros/quadro_valor.h"
#include "entities/registration/opcao_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/system/kv_exception.h"
#include "periods/quarterly/balancete_trimestral.h"
#include "tests/support/test_balancete.h"
#include "tests/support/test_pesl.h"

namespace balancete_trimestral_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;
namespace BT = BalanceteTrimestral;

namespace {

// Fixture for the view's rules over an in-database trial balance. A test picks the quarter with
// Trimestre, builds rows with cadeia or inserir, calls the view's functions and reads the stored
// rows back through linha or linhas, so it checks what reached the table and not only what a call
// returned.
class Trimestral : public BalanceteTest {
protected:
    // An account and its prefixes, all with the same amounts.
    void cadeia(const QString &conta, const char *sa, const char *d, const char *c, const char *sf)
    {
        // Prefixes already present are skipped, so two chains can share their upper accounts.
        // After the chain of 411110011, the chain of 411110012 adds only its 9-digit row, and the
        // shared prefixes keep the amounts they had by then.
        for (qsizetype n = 1; n <= conta.size(); ++n)
            if (!achar(linhas(kOp, QuadroValor::TrimestreAtual()), conta.left(n)))
                inserir(kOp, QuadroValor::TrimestreAtual(), conta.left(n), sa, d, c, sf);
    }
    // Reads the quarter again on each call and returns a reference into atuais. The next call
    // replaces that list, so use the reference before calling linha again, or copy the row.
    const Linha &linha(const QString &conta) const
    {
        // Stands for an account that is not in the table. Its conta is empty, which is how the
        // deletion tests check that a row is gone.
        static Linha vazia;
        atuais = linhas(kOp, QuadroValor::TrimestreAtual());
        const Linha *l = achar(atuais, conta);
        return l ? *l : vazia;
    }
    // Owns the rows that linha hands out references to; mutable because linha is const and still
    // refreshes it.
    mutable QList<Linha> atuais;
};

} // namespace

// Each case starts from a balance of 100 and posts through Lancar, which returns an empty text
// when it accepts the values. The stored debit and credit must already be rounded, and the final
// balance must come from the rounded amounts.
TEST_F(Trimestral, APostRoundsToTheCentHalfToEvenAndTakesTheDebitPositive)
{
    Trimestre(u"202402"_s);
    struct Caso {
        QString conta;
        const char *debito, *credito;
        const char *debitoGravado, *creditoGravado, *saldoFinal;
    };
    // The first account adds the debit: 100 + 150.46 - 0 = 250.46. The second, in group 2,
    // subtracts it and adds the credit: 100 - 150.46 + 10 = -40.46. The third has two exact
    // halves: 0.125 goes down to 0.12 and 0.135 up to 0.14, each to the even cent, so 100 + 0.12 -
    // 0.14 = 99.98.
    const QList<Caso> casos = {
        {u"411110011"_s, "-150.456", "0", "150.46", "0", "250.46"},
        {u"211110011"_s, "-150.456", "10", "150.46", "10", "-40.46"},
        {u"411110012"_s, "0.125", "0.135", "0.12", "0.14", "99.98"},
    };
    for (const Caso &c : casos) {
        cadeia(c.conta, "100", "0", "0", "100");
        ASSERT_EQ(BT::Lancar(c.conta, V("100"), V(c.debito), V(c.credito)), QString()) << c.conta.toStdString();
        const Linha &l = linha(c.conta);
        EXPECT_EQ(l.debito, V(c.debitoGravado)) << c.conta.toStdString();
        EXPECT_EQ(l.credito, V(c.creditoGravado)) << c.conta.toStdString();
        EXPECT_EQ(l.saldoFinal, V(c.saldoFinal)) << c.conta.toStdString();
    }
}

// The roll-up adds to each prefix the difference between the new and the stored values of the
// account. It does not sum the children again, and the data is built so that the two methods give
// different results.
TEST_F(Trimestral, EveryPrefixChangesByTheDifferenceAndTheSameValueTwiceChangesNothing)
{
    Trimestre(u"202402"_s);
    cadeia(u"411110011"_s, "100", "10", "0", "110");
    // A sibling whose 5 is deliberately not included in the prefixes. Summing the children would
    // take the final balance of 41111001 to 133 + 5 = 138, while adding the difference gives 133.
    inserir(kOp, u"202402"_s, u"411110012"_s, "5", "0", "0", "5");
    inserir(kOp, u"202402"_s, u"3"_s, "1", "1", "1", "1");
    const QList<Linha> antes = linhas(kOp, u"202402"_s);
    // Against the stored 100, 10 and 0 the differences are 20, 5 and 2. The final balance goes
    // from 110 to 120 + 15 - 2 = 133, which is the 23 expected below.
    ASSERT_EQ(BT::Lancar(u"411110011"_s, V("120"), V("15"), V("2")), QString());
    const QList<Linha> depois = linhas(kOp, u"202402"_s);
    // Lengths 1 to 8 are the prefixes of the 9-digit account; the account itself is left out of
    // the loop.
    for (qsizetype n = 1; n <= 8; ++n) {
        const Linha &a = *achar(antes, u"411110011"_s.left(n)), &b = *achar(depois, u"411110011"_s.left(n));
        EXPECT_EQ(b.saldoAnterior - a.saldoAnterior, V("20")) << n;
        EXPECT_EQ(b.debito - a.debito, V("5")) << n;
        EXPECT_EQ(b.credito - a.credito, V("2")) << n;
        EXPECT_EQ(b.saldoFinal - a.saldoFinal, V("23")) << n;
    }
    EXPECT_EQ(*achar(depois, u"411110012"_s), *achar(antes, u"411110012"_s));
    EXPECT_EQ(*achar(depois, u"3"_s), *achar(antes, u"3"_s));
    // The stored values now equal the posted ones, so each difference is zero. A roll-up that
    // added the full values instead would move the prefixes a second time.
    ASSERT_EQ(BT::Lancar(u"411110011"_s, V("120"), V("15"), V("2")), QString());
    EXPECT_EQ(linhas(kOp, u"202402"_s), depois);
}

// Prefixos lists the accounts above one, longest first and without the account itself. Its
// exceptions depend on the account, so each kind has a case.
TEST_F(Trimestral, PrefixesTheRollUpReaches)
{
    struct Caso {
        QString conta;
        QStringList prefixos;
    };
    // The 13-digit account under 461519 passes through its 12-digit prefix, while the one under
    // 3111 goes straight from 13 to 11 digits. The chains under 19 and 29 stop at two digits and
    // never reach 1 or 2, whereas 4111 goes down to its single digit.
    const QList<Caso> casos = {
        // clang-format off
        {u"4615190001101"_s,
         {u"461519000110"_s, u"46151900011"_s, u"4615190001"_s, u"461519000"_s, u"46151900"_s, u"4615190"_s,
          u"461519"_s, u"46151"_s, u"4615"_s, u"461"_s, u"46"_s, u"4"_s}},
        {u"3111100121101"_s,
         {u"31111001211"_s, u"3111100121"_s, u"311110012"_s, u"31111001"_s, u"3111100"_s, u"311110"_s, u"31111"_s,
          u"3111"_s, u"311"_s, u"31"_s, u"3"_s}},
        {u"191110011"_s, {u"19111001"_s, u"1911100"_s, u"191110"_s, u"19111"_s, u"1911"_s, u"191"_s, u"19"_s}},
        {u"291110011"_s, {u"29111001"_s, u"2911100"_s, u"291110"_s, u"29111"_s, u"2911"_s, u"291"_s, u"29"_s}},
        {u"4111"_s, {u"411"_s, u"41"_s, u"4"_s}},
        // clang-format on
    };
    for (const Caso &c : casos)
        EXPECT_EQ(BT::Prefixos(c.conta), c.prefixos) << c.conta.toStdString();
}

// Shows in the stored rows the stop that PrefixosTheRollUpReaches checks in the list: 10 + 0 - 0
// arrives at 19 and at 29, and accounts 1 and 2 stay at zero although their rows exist.
TEST_F(Trimestral, GroupTotalsTakeNothingFromCompensationAccounts)
{
    Trimestre(u"202402"_s);
    cadeia(u"191110011"_s, "0", "0", "0", "0");
    cadeia(u"291110011"_s, "0", "0", "0", "0");
    ASSERT_EQ(BT::Lancar(u"191110011"_s, V("10"), V("0"), V("0")), QString());
    ASSERT_EQ(BT::Lancar(u"291110011"_s, V("10"), V("0"), V("0")), QString());
    EXPECT_EQ(linha(u"19"_s).saldoFinal, V("10"));
    EXPECT_EQ(linha(u"29"_s).saldoFinal, V("10"));
    EXPECT_EQ(linha(u"1"_s).saldoFinal, V("0"));
    EXPECT_EQ(linha(u"2"_s).saldoFinal, V("0"));
}

// The length that takes values changes with the quarter: 9 or 13 digits in 2012/04, only 9 in
// 2013/01, and 4 in the quarter opened with digit 4. ImageEdit and Lancar are checked side by
// side, since one feeds the display and the other decides the post.
TEST_F(Trimestral, WhichAccountsTakeValues)
{
    Trimestre(u"201204"_s);
    cadeia(u"3111100121101"_s, "0", "0", "0", "0");
    cadeia(u"4615190001101"_s, "0", "0", "0", "0");
    // 0 marks the 13-digit account, which takes values in this quarter, and -1 the 11-digit one,
    // which does not.
    EXPECT_EQ(BT::ImageEdit(u"3111100121101"_s), 0);
    EXPECT_EQ(BT::ImageEdit(u"31111001211"_s), -1);
    // In group 3 a credit raises the final balance, so a credit of 7 over zeros leaves 7 in
    // account 3.
    ASSERT_EQ(BT::Lancar(u"3111100121101"_s, V("0"), V("0"), V("7")), QString());
    EXPECT_EQ(linha(u"311110012"_s).credito, V("7"));
    EXPECT_EQ(linha(u"3"_s).saldoFinal, V("7"));
    ASSERT_EQ(BT::Lancar(u"4615190001101"_s, V("0"), V("3"), V("0")), QString());
    // The 12-digit row gets the debit here because this chain, unlike the one under 3111, includes
    // that length.
    EXPECT_EQ(linha(u"461519000110"_s).debito, V("3"));
    // Nine digits is an accepted length, yet the post is refused because the account has a more
    // detailed one below it. The message names that account, the 10-digit 3111100121, and not the
    // one that was asked for.
    EXPECT_EQ(BT::Lancar(u"311110012"_s, V("1"), V("0"), V("0")),
              u"Não pode lançar nesta conta 3111100121 pois ela possui conta de nível superior."_s);
    EXPECT_EQ(BT::Lancar(u"31111001211"_s, V("1"), V("0"), V("0")),
              u"Esta conta não permite lançamento, somente as contas Analíticas de 9 e 13 dígitos."_s);

    Trimestre(u"201301"_s);
    cadeia(u"3111100121101"_s, "0", "0", "0", "0");
    EXPECT_EQ(BT::ImageEdit(u"3111100121101"_s), -1);
    // Taken before the refused post, so the comparison after it proves that a refusal returns its
    // text without writing anything.
    const QList<Linha> antes = linhas(kOp, u"201301"_s);
    EXPECT_EQ(BT::Lancar(u"3111100121101"_s, V("0"), V("0"), V("7")),
              u"Esta conta não permite lançamento, somente as contas Analíticas de 9 dígitos"_s);
    EXPECT_EQ(linhas(kOp, u"201301"_s), antes);

    // The third argument opens the quarter as a 4-digit trial balance. The refusal then names 4
    // digits, and ImageEdit gives -1 even for the 4-digit 3111.
    Trimestre(u"200904"_s, QString(), u"4"_s);
    cadeia(u"3111"_s, "0", "0", "0", "0");
    EXPECT_EQ(BT::ImageEdit(u"3111"_s), -1);
    EXPECT_EQ(BT::Lancar(u"311"_s, V("1"), V("0"), V("0")),
              u"Esta conta não permite lançamento, somente contas Analíticas de 4 digítos"_s);
}

// The account and its prefixes change together or not at all.
TEST_F(Trimestral, ARefusedRollUpLeavesThePostUndone)
{
    Trimestre(u"202402"_s);
    cadeia(u"411110011"_s, "0", "0", "0", "0");
    // Makes the database refuse the update of one account in the middle of the chain. Prefixos
    // puts 41111001, 4111100, 411110 and 41111 ahead of 4111, so an interrupted roll-up without a
    // rollback would leave some rows changed and others not.
    recusarConta(db, u"4111"_s, u"UPDATE"_s);
    const QList<Linha> antes = linhas(kOp, u"202402"_s);
    // A database failure comes out as an exception, unlike a broken rule, which Lancar reports in
    // the text it returns.
    EXPECT_THROW(BT::Lancar(u"411110011"_s, V("10"), V("0"), V("0")), EKVError);
    EXPECT_EQ(linhas(kOp, u"202402"_s), antes);
}

TEST_F(Trimestral, GroupsAndTheirActions)
{
    Trimestre(u"202402"_s);
    for (const char *c : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
        inserir(kOp, u"202402"_s, QString::fromLatin1(c), "0", "0", "0", "0");
    QStringList despesa;
    for (const TLinhaBalancete &l : BT::Carregar(TGrupoBalancete::Despesa))
        despesa << l.Conta;
    // The expense group covers first digits 4 to 7, so 8 and 9 show up only when no group is
    // chosen.
    EXPECT_EQ(despesa, (QStringList{u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    EXPECT_EQ(BT::Carregar(TGrupoBalancete::Nenhum).size(), 9);
    // The account actions are off for groups 1 and 2, in line with the refusals that
    // DialogoIncluir and DialogoEditar give for accounts of those groups.
    EXPECT_FALSE(BT::AcoesDeContaHabilitadas(TGrupoBalancete::Ativo));
    EXPECT_FALSE(BT::AcoesDeContaHabilitadas(TGrupoBalancete::Passivo));
    EXPECT_TRUE(BT::AcoesDeContaHabilitadas(TGrupoBalancete::Despesa));
}

// Each group is the accounts whose first character is in its range, in account order,
// with their stored amounts: accounts on the edges of the ranges, odd first characters
// and amounts at the column's limits.
TEST_F(Trimestral, EachGroupIsItsFirstCharactersRowsWithTheirAmounts)
{
    Trimestre(u"202402"_s);
    struct Conta {
        const char *conta, *sa, *d, *c, *sf;
    };
    // The characters ':' and '/' are the neighbours of '9' and '0' in character order, so they
    // catch a range that is one too wide. A leading space, a letter and an accented letter must
    // stay out as well. Null amounts are stored too and must read the same through the view as
    // through the direct read.
    const QList<Conta> contas = {
        {"0", "1.00", "0", "0", "1.00"},
        {"0999", "-0.5", nullptr, "0.01", "-0.49"},
        {"1", "9999999999999.99", "0", "0", "9999999999999.99"},
        {"19", "-9999999999999.99", "0.1", "0", "-9999999999999.89"},
        {"1999999999999", nullptr, nullptr, nullptr, nullptr},
        {"2", "-0.01", "0", "0", "-0.01"},
        {"3", "12.34", "5.67", "8.9", "15.57"},
        {"39", "0", "0", "0", "0"},
        {"4", "100", "0", "0", "100"},
        {"7", "0", "0", "0", "0"},
        {"79999", "0", "0", "0", "0"},
        {"8", "0", "0", "0", "0"},
        {"9", "0", "0", "0", "0"},
        {"99", "0", "0", "0", "0"},
        {":1", "0", "0", "0", "0"},
        {"/1", "0", "0", "0", "0"},
        {" 1", "0", "0", "0", "0"},
        {"A1", "0", "0", "0", "0"},
        {"É1", "0", "0", "0", "0"},
    };
    for (const Conta &c : contas)
        inserir(kOp,
                u"202402"_s,
                QString::fromUtf8(c.conta),
                c.sa,
                c.d,
                c.c,
                c.sf,
                u"DESCRIÇÃO "_s + QString::fromUtf8(c.conta));
    struct Grupo {
        TGrupoBalancete grupo;
        char16_t de, ate;
    };
    // The bounds are inclusive first characters. Nenhum is not a read without a filter: it still
    // asks for '0' to '9', which leaves out rows such as \":1\" and \"A1\".
    for (const Grupo &g : {Grupo{TGrupoBalancete::Nenhum, u'0', u'9'},
                           Grupo{TGrupoBalancete::Ativo, u'1', u'1'},
                           Grupo{TGrupoBalancete::Passivo, u'2', u'2'},
                           Grupo{TGrupoBalancete::Receita, u'3', u'3'},
                           Grupo{TGrupoBalancete::Despesa, u'4', u'7'}}) {
        // The expected rows are filtered here from a direct read of the table, independently of
        // the selection that Carregar makes.
        QList<Linha> esperadas;
        for (const Linha &l : linhas(kOp, u"202402"_s))
            if (!l.conta.isEmpty() && l.conta.at(0).unicode() >= g.de && l.conta.at(0).unicode() <= g.ate)
                esperadas.append({l.conta.trimmed(), l.descricao, l.saldoAnterior, l.debito, l.credito, l.saldoFinal});
        QList<Linha> lidas;
        for (const TLinhaBalancete &l : BT::Carregar(g.grupo))
            lidas.append({l.Conta, l.Descricao, l.SaldoAnterior, l.Debito, l.Credito, l.SaldoFinal});
        // Two empty lists would compare equal, so the group must have rows for the comparison to
        // mean something.
        EXPECT_FALSE(esperadas.isEmpty());
        EXPECT_EQ(lidas, esperadas) << int(g.grupo);
    }
    // Compared with the literal amounts, since the loop above would miss a loss of digits that
    // both reads had in common. Row 1 of the whole list is 0999, right after account 0.
    EXPECT_EQ(BT::Carregar(TGrupoBalancete::Ativo).at(0).SaldoAnterior, V("9999999999999.99"));
    EXPECT_EQ(BT::Carregar(TGrupoBalancete::Nenhum).at(1).SaldoAnterior, V("-0.5"));
}

// The choice of dialog depends on the quarter, the operator's modalidade, the digit setting and
// the account's length. The functions return the dialog to open and fill recusa with the reason
// when they refuse.
TEST_F(Trimestral, TheAccountDialogsByQuarter)
{
    struct Caso {
        QString trimestre, modalidade, digito, conta;
        // True asks DialogoIncluir, false asks DialogoEditar.
        bool incluir;
        TDialogoConta dialogo;
        QString recusa;
    };
    // Neighbouring cases change one condition at a time. 461519000 is refused in 2011/04 and
    // accepted in 2008/04; 41111001 in 2014/01 is refused for MEGRP and accepted for COOPM. Nenhum
    // does not imply a message: editing 41111001 in 2016/01 opens nothing and leaves recusa empty.
    const QList<Caso> casos = {
        // clang-format off
        {u"201104"_s, QString(), QString(), u"111110011"_s, true, TDialogoConta::Nenhum,
         u"O Grupo \"1\" não permite inclusão de contas, somente os grupos 3 e 4."_s},
        {u"200904"_s, QString(), u"4"_s, u"31"_s, true, TDialogoConta::Nenhum,
         u"Posicione na conta de 3 ou 4 dígitos a partir da qual irá incluir."_s},
        {u"200904"_s, QString(), u"4"_s, u"311"_s, true, TDialogoConta::Incluir4, QString()},
        {u"201104"_s, QString(), QString(), u"31111001"_s, true, TDialogoConta::Nenhum,
         u"Posicione na conta de 9 dígitos a partir da qual irá incluir."_s},
        {u"201104"_s, QString(), QString(), u"461519000"_s, true, TDialogoConta::Nenhum,
         u"O grupo de contas 461519000 já vem com/até o 13o digíto criado por padrão pela ANS."_s},
        {u"200804"_s, QString(), QString(), u"461519000"_s, true, TDialogoConta::Incluir, QString()},
        {u"201401"_s, u"MEGRP"_s, QString(), u"41111001"_s, true, TDialogoConta::Nenhum,
         u"Esta opção é utilizada somente por Cooperativas."_s},
        {u"201401"_s, u"COOPM"_s, QString(), u"411110011"_s, true, TDialogoConta::Nenhum,
         u"Posicione na conta de 8 dígitos a partir da qual irá incluir."_s},
        {u"201401"_s, u"COOPM"_s, QString(), u"41111001"_s, true, TDialogoConta::IncluirRN322, QString()},
        {u"201401"_s, u"COOPM"_s, QString(), u"41111001"_s, false, TDialogoConta::EditarRN322, QString()},
        {u"201601"_s, u"COOPM"_s, QString(), u"41111001"_s, false, TDialogoConta::Nenhum, QString()},
        {u"201104"_s, QString(), QString(), u"211110011"_s, false, TDialogoConta::Nenhum,
         u"O Grupo \"2\" não permite alteração de contas."_s},
        {u"200904"_s, QString(), u"4"_s, u"3111"_s, false, TDialogoConta::Nenhum,
         u"Você está utilizando um Balancete de 4 Digítos, não pode editar contas."_s},
        {u"201104"_s, QString(), QString(), u"3111"_s, false, TDialogoConta::Nenhum,
         u"Somente contas de 9 ou 13 digítos podem ser editadas !"_s},
        {u"201104"_s, QString(), QString(), u"3111100121"_s, false, TDialogoConta::Editar, QString()},
        // clang-format on
    };
    for (const Caso &c : casos) {
        // Quarters repeat among the cases with another modalidade or digit, so the operator's rows
        // of the previous case must go before the next one is set up.
        db.exec({u"delete from operadora"_s});
        Trimestre(c.trimestre, c.modalidade, c.digito);
        // Declared inside the loop so that a refusal from the previous case cannot pass for one of
        // this case.
        QString recusa;
        const TDialogoConta d = c.incluir ? BT::DialogoIncluir(c.conta, recusa) : BT::DialogoEditar(c.conta, recusa);
        EXPECT_EQ(d, c.dialogo) << c.trimestre.toStdString() << " " << c.conta.toStdString();
        EXPECT_EQ(recusa, c.recusa) << c.trimestre.toStdString() << " " << c.conta.toStdString();
    }
    db.exec({u"delete from operadora"_s});
    Trimestre(u"201202"_s, u"MEGRP"_s);
    // The order of the list counts: the product dialog comes first and the notice for an operator
    // that is not a cooperative second.
    EXPECT_EQ(BT::DialogosCriacao(),
              (QList<TDialogoCriacao>{TDialogoCriacao::Produto, TDialogoCriacao::AvisoNaoCooperativa}));
    EXPECT_EQ(BT::CaptionCriarContas(), u"Criar Contas Produto"_s);
    db.exec({u"delete from operadora"_s});
    Trimestre(u"201601"_s, u"COOPO"_s);
    EXPECT_EQ(BT::DialogosCriacao(), QList<TDialogoCriacao>{TDialogoCriacao::AtoCooperativoApos2016});
    EXPECT_EQ(BT::CaptionCriarContas(), u"Criar Contas Ato Cooperativos"_s);
}

// PrepararExclusao only checks and builds the question; Excluir does the work. The test goes
// through both in that order, as a deletion must.
TEST_F(Trimestral, DeletionFrom2013NeedsASiblingAndRollsTheValuesBack)
{
    Trimestre(u"201401"_s, u"COOPM"_s);
    cadeia(u"411110011"_s, "0", "0", "0", "0");
    // 411110011 is the only 9-digit account at this point. Once 411110012 is inserted below, the
    // same call gives a question instead of a refusal.
    EXPECT_EQ(BT::PrepararExclusao(u"411110011"_s).Recusa,
              u"Você deverá cadastrar uma conta de nível idêntico para poder excluir esta Conta."_s);
    EXPECT_EQ(BT::PrepararExclusao(u"4111100"_s).Recusa, u"Somente contas com 8 ou 9 digítos podem ser excluídas !"_s);
    inserir(kOp, u"201401"_s, u"411110012"_s, "0", "0", "0", "0", u"OUTRA"_s);
    const BT::TExclusao e = BT::PrepararExclusao(u"411110011"_s);
    EXPECT_EQ(e.Pergunta,
              u"Deseja excluir a conta do Balancete ?\r\n\r\nConta: 411110011\r\nDescrição: CONTA DE TESTE"_s);

    // An act account: its 9-digit accounts go with it and every prefix loses its values.
    inserir(kOp, u"201401"_s, u"41111021"_s, "10", "4", "1", "13");
    // The 9-digit account carries the same amounts as the act account above it, 10 + 4 - 1 = 13,
    // so the test can tell whether they are taken out once or twice.
    inserir(kOp, u"201401"_s, u"411110211"_s, "10", "4", "1", "13");
    ASSERT_EQ(BT::Lancar(u"411110012"_s, V("0"), V("0"), V("0")), QString());
    // Writes the upper accounts directly, without a roll-up, giving them exactly the amounts of
    // the act account. Taking those out once leaves zeros; taking out the 9-digit account's as
    // well would leave -10 in the previous balance.
    db.exec({u"update balancete set saldo_anterior = 10, debito = 4, credito = 1, saldo_final = 13 where "
             u"char_length(id_conta) <= 7"_s});
    ASSERT_EQ(BT::PrepararExclusao(u"41111021"_s).Recusa, QString());
    BT::Excluir(u"41111021"_s);
    EXPECT_EQ(linha(u"41111021"_s).conta, QString());
    EXPECT_EQ(linha(u"411110211"_s).conta, QString());
    // Its prefixes (411110 to 4) lose its values; 4111100 is no prefix of it.
    for (qsizetype n = 1; n <= 6; ++n)
        EXPECT_EQ(linha(u"411110"_s.left(n)),
                  (Linha{u"411110"_s.left(n), u"CONTA DE TESTE"_s, V("0"), V("0"), V("0"), V("0")}));
    // The act account's own 7-digit prefix would be 4111102, so 4111100 keeps the 13 set above.
    // This catches a roll-back that picks accounts by length instead of by prefix.
    EXPECT_EQ(linha(u"4111100"_s).saldoFinal, V("13"));
}

// Up to 2012 the detail account has 13 digits, and its 10- and 11-digit accounts exist only to
// hold it, so they cannot be deleted on their own.
TEST_F(Trimestral, DeletionUpTo2012)
{
    Trimestre(u"201204"_s);
    cadeia(u"3111100121101"_s, "0", "0", "0", "0");
    inserir(kOp, u"201204"_s, u"311110013"_s, "0", "0", "0", "0");
    EXPECT_EQ(BT::PrepararExclusao(u"3111100121"_s).Recusa,
              u"Para excluir as contas de 10 e 11 digítos, exclua a Analítica de 13."_s);
    EXPECT_EQ(BT::PrepararExclusao(u"31111001"_s).Recusa,
              u"Somente contas com 9 ou 13 digítos podem ser excluídas !"_s);
    // Another 13-digit account under the same 11 digits: only the 13-digit row goes.
    inserir(kOp, u"201204"_s, u"3111100121102"_s, "0", "0", "0", "0");
    ASSERT_EQ(BT::PrepararExclusao(u"3111100121102"_s).Recusa, QString());
    BT::Excluir(u"3111100121102"_s);
    EXPECT_EQ(linha(u"3111100121102"_s).conta, QString());
    // 3111100121101 still hangs from this 11-digit account, so it must survive the deletion of its
    // neighbour.
    EXPECT_EQ(linha(u"31111001211"_s).conta, u"31111001211"_s);
    // The only one: its 10- and 11-digit accounts go too.
    ASSERT_EQ(BT::PrepararExclusao(u"3111100121101"_s).Recusa, QString());
    BT::Excluir(u"3111100121101"_s);
    EXPECT_EQ(linha(u"31111001211"_s).conta, QString());
    EXPECT_EQ(linha(u"3111100121"_s).conta, QString());
    // The clean-up stops at 9 digits, a level that can be deleted only by its own request.
    EXPECT_EQ(linha(u"311110012"_s).conta, u"311110012"_s);

    Trimestre(u"200904"_s, QString(), u"4"_s);
    cadeia(u"3111"_s, "0", "0", "0", "0");
    EXPECT_EQ(BT::PrepararExclusao(u"311"_s).Recusa, u"Somente contas com 4 digítos podem ser excluídas !"_s);
    // With 4 digits the sibling rule applies again: 3111 is the only account of its level.
    EXPECT_EQ(BT::PrepararExclusao(u"3111"_s).Recusa,
              u"Você deverá cadastrar uma conta de nível idêntico para poder excluir esta Conta."_s);
}

// A deletion removes rows and also updates the prefixes, so a failure in either part must undo
// both.
TEST_F(Trimestral, ADeletionRefusedHalfWayLeavesTheTrialBalanceWhole)
{
    Trimestre(u"201401"_s, u"COOPM"_s);
    cadeia(u"411110211"_s, "10", "0", "0", "10");
    // An 8-digit sibling, needed for PrepararExclusao to let the deletion through and for the test
    // to reach Excluir.
    inserir(kOp, u"201401"_s, u"41111011"_s, "0", "0", "0", "0");
    // 41111 is one of the prefixes that must lose the 10, so the deletion fails in its roll-back
    // of values.
    recusarConta(db, u"41111"_s, u"UPDATE"_s);
    const QList<Linha> antes = linhas(kOp, u"201401"_s);
    ASSERT_EQ(BT::PrepararExclusao(u"41111021"_s).Recusa, QString());
    EXPECT_THROW(BT::Excluir(u"41111021"_s), EKVError);
    EXPECT_EQ(linhas(kOp, u"201401"_s), antes);
}

TEST_F(Trimestral, AuditorListsClassifiedExpenseAccountsInItsOrder)
{
    Trimestre(u"202402"_s);
    pesl::parametrizar(kOp, "", "AM", "N", "N", "N");
    // Inserted out of order, and mixed with an expense account that has no classification, a short
    // one and a revenue account, which the three checks below expect to be left out.
    for (const char *c : {"499999999", "411111011", "411111111", "411121011", "4111", "311111011"})
        inserir(kOp, u"202402"_s, QString::fromLatin1(c), "0", "0", "0", "0");
    const QList<TLinhaAuditor> linhasAuditor = BT::Auditor();
    QStringList contas;
    for (const TLinhaAuditor &l : linhasAuditor)
        contas << l.Linha.Conta;
    EXPECT_FALSE(contas.contains(u"499999999"_s));
    EXPECT_FALSE(contas.contains(u"4111"_s));
    EXPECT_FALSE(contas.contains(u"311111011"_s));
    // An assertion rather than an expectation, because indexOf would give -1 for a missing account
    // and the at() below would then be out of range.
    ASSERT_TRUE(contas.contains(u"411111011"_s));
    const TLinhaAuditor &a = linhasAuditor.at(contas.indexOf(u"411111011"_s));
    EXPECT_EQ(a.Modalidade, u"MH"_s);
    EXPECT_EQ(a.Cobertura, u"PRE"_s);
    EXPECT_EQ(a.Segmentacao, u"E"_s);
    for (qsizetype i = 1; i < linhasAuditor.size(); ++i) {
        const TLinhaAuditor &x = linhasAuditor.at(i - 1), &y = linhasAuditor.at(i);
        // The tuples compare from left to right, so the account decides only between rows equal in
        // the other three fields.
        EXPECT_LE(std::tie(x.Modalidade, x.Cobertura, x.Segmentacao, x.Linha.Conta),
                  std::tie(y.Modalidade, y.Cobertura, y.Segmentacao, y.Linha.Conta));
    }
}

TEST_F(Trimestral, OnlyAnImportThatEndedWithOKClearsTheMarkAndRecordsTheOrigin)
{
    Trimestre(u"202402"_s);
    db.exec({u"update operadora set validoubalancete = 'S', origem_balancete = 'Digitado'"_s});
    // The import did not end with OK: the operator's mark and origin stay, but the options are
    // saved all the same, as the read below shows.
    BT::AposImportacao(false, {false, true, u"/tmp/balancete.csv"_s});
    EXPECT_EQ(db.scalar(u"select validoubalancete from operadora"_s), u"S"_s);
    EXPECT_EQ(db.scalar(u"select origem_balancete from operadora"_s), u"Digitado"_s);
    const BT::TOpcoesImportacao o = BT::LerOpcoesImportacao();
    EXPECT_TRUE(o.BalanceteZeroEsq);
    EXPECT_EQ(o.NomeArquivo, u"/tmp/balancete.csv"_s);
    BT::AposImportacao(true, {false, false, u"/tmp/outro.csv"_s});
    EXPECT_EQ(db.scalar(u"select validoubalancete from operadora"_s), u"N"_s);
    EXPECT_EQ(db.scalar(u"select origem_balancete from operadora"_s), u"Importado"_s);
    // The second save reused the stored options row instead of adding another.
    EXPECT_EQ(db.count(u"select count(*) from opcao"_s), 1);
}

// The import options RN322_7oDig and BalanceteZeroEsq read as Boolean texts, any case.
TEST_F(Trimestral, ImportOptionsReadAsBooleanTexts)
{
    Trimestre(u"202402"_s);
    const struct {
        const char *texto;
        bool valor;
    } casos[] = {{"S", true}, {"s", true}, {"N", false}, {"n", false}, {"", false}, {"X", false}, {"1", false}};
    // Only S, in either case, reads as true. Empty, unknown and numeric texts read as false
    // without an error, so 1 does not switch an option on.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // Both columns get the same text, and the old row goes first so that each read finds one
        // row only.
        db.exec({u"delete from opcao"_s,
                 u"insert into opcao (opcaoid, id_operadora, id_trimestre, rn322_7odig, balancetezeroesq) values "
                 "(1, '%1', '202402', '%2', '%2')"_s.arg(kOp, QString::fromLatin1(c.texto))});
        const BT::TOpcoesImportacao o = BT::LerOpcoesImportacao();
        EXPECT_EQ(o.NaoValidar7oDig, c.valor);
        EXPECT_EQ(o.BalanceteZeroEsq, c.valor);
        // The data layer's own getters must agree with the options the view reads.
        EXPECT_EQ(TOpcaoDAL().RN322NaoValidar7oDig(), c.valor);
        EXPECT_EQ(TOpcaoDAL().GetBalanceteZeroEsq(), c.valor);
    }
}

} // namespace balancete_trimestral_test
