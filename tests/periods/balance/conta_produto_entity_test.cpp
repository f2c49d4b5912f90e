// Product accounts: the texts of the 10th to 13th digits, the description of a
// product level and the repair of the 13-digit structure.
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/conta_produto_entity.h"
#include "tests/support/test_balancete.h"

namespace conta_produto_entity_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

// Only the leading digit decides: "4" alone already counts as a product account, so neither length
// nor the digits that follow are checked.
TEST(ContaProduto, GroupsThreeFourAndSixHoldProductAccounts)
{
    for (const char *conta : {"311111011", "4", "611"})
        EXPECT_TRUE(TContaProduto::EContaProduto(QString::fromLatin1(conta))) << conta;
    // 111111011 differs from the accepted 311111011 only in its first digit. An empty code must
    // give false rather than fail.
    for (const char *conta : {"111111011", "211", "5", "7", ""})
        EXPECT_FALSE(TContaProduto::EContaProduto(QString::fromLatin1(conta))) << conta;
}

TEST(ContaProduto, ContractTextsChangedIn201001AndAreAppended)
{
    // The list starts with an entry of its own to show that the contract texts are appended after
    // it. A caller that reuses a list therefore has to empty it first.
    QStringList antes{u"já estava"_s};
    TContaProduto::ObterDescricao11Digitos(u"200904"_s, antes);
    // A blank item comes before the choices, as wide as the longest of them: "3 - Plano coletivo
    // com patrocinador" has 35 characters. From 201001 the longest is "1 - Plano individual e
    // familiar" with 31, so the blank shrinks to 31. Changing a text can therefore change the
    // expected blank too.
    EXPECT_EQ(antes,
              (QStringList{u"já estava"_s,
                           QString(35, u' '),
                           u"1 - Plano individual e familiar"_s,
                           u"3 - Plano coletivo com patrocinador"_s,
                           u"4 - Plano coletivo sem patrocinador"_s}));
    QStringList depois;
    TContaProduto::ObterDescricao11Digitos(u"201001"_s, depois);
    EXPECT_EQ(depois,
              (QStringList{QString(31, u' '),
                           u"1 - Plano individual e familiar"_s,
                           u"3 - Plano Coletivo Empresarial"_s,
                           u"4 - Plano Coletivo por Adesão"_s}));
    // Unlike the contract list, these two replace what the list held. The entry put in beforehand
    // must not be counted among the 2 law texts or the 12 segment texts, and the first segment
    // text is 01.
    QStringList lei{u"apagado"_s};
    TContaProduto::ObterDescricao10Digitos(lei);
    EXPECT_EQ(lei.size(), 2);
    QStringList segmentacao{u"apagado"_s};
    TContaProduto::ObterDescricao12e13Digitos(segmentacao);
    ASSERT_EQ(segmentacao.size(), 12);
    EXPECT_EQ(segmentacao.first(), u"01 - Ambulatorial"_s);
    EXPECT_EQ(segmentacao.last(), u"12 - Ambulatorial + Hospitalar sem Obstetrícia + Odontológico"_s);
}

TEST_F(BalanceteTest, DescriptionOfEachProductLevel)
{
    struct Caso {
        const char *conta;
        QString trimestreAtual;
        QString descricao;
    };
    // The length of the code selects the digit that is described. 4111110112101 splits into the
    // nine-digit account 411111011, law digit 2, contract digit 1 and segment 01, and at 13 digits
    // only the segment is described. Digits without a text, such as contract 2 or segment 99, and
    // codes of nine digits give an empty string rather than an error.
    const QList<Caso> casos = {
        {"4111110112", kTri, u"Planos operados a partir da vigência da Lei 9656/98"_s},
        {"4111110111", kTri, u"Planos operados antes da vigência da Lei 9656/98"_s},
        {"41111101121", kTri, u"Plano individual e familiar"_s},
        {"41111101123", u"200904"_s, u"Plano coletivo com patrocinador"_s},
        {"41111101123", u"201001"_s, u"Plano Coletivo Empresarial"_s},
        {"41111101122", kTri, QString()},
        {"4111110112101", kTri, u"Ambulatorial"_s},
        {"4111110112105",
         kTri,
         u"Referência (ambulatorial + hospitalar com obstetrícia e acomodação padrão de enfermaria)"_s},
        {"4111110112199", kTri, QString()},
        {"411111011", kTri, QString()},
    };
    TBalanceteDAL dal;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.conta);
        // The method receives only the account, so the quarter has to be opened first. That is
        // what makes 41111101123 read "com patrocinador" in 200904 and "Empresarial" in 201001.
        SetCurrent(kOp, caso.trimestreAtual);
        EXPECT_EQ(dal.GetDescricao10_11_12_13_digitos(QString::fromLatin1(caso.conta)), caso.descricao);
    }
}

namespace {

// Rows for the repair of product accounts, with a second operator in the same quarter as a
// control.
class EstruturaTreze : public BalanceteTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base fixture has to be run
        // explicitly, and before rows are inserted.
        BalanceteTest::SetUp();
        InsertOperadora(kOp, kQuarter);
        InsertOperadora(u"999999"_s, kQuarter);
    }
    // A chart account with two product accounts under one contract and one under
    // another law digit, and a product account whose nine-digit account is missing.
    void balanceteComProdutos(const QString &trimestre)
    {
        inserir(kOp, trimestre, u"411111011"_s, "0", "0", "0", "0", u"CONTA DE TESTE 411111011"_s);
        // The amounts are opening balance, debit, credit and final balance: 10.10 + 1.01 - 2.02 =
        // 9.09. This account and the next share their first 11 digits, so they add up in the same
        // two parents.
        inserir(kOp, trimestre, u"4111110112101"_s, "10.10", "1.01", "2.02", "9.09", QString());
        inserir(kOp, trimestre, u"4111110112102"_s, "0.01", "0", "0", "0.01", QString());
        inserir(kOp, trimestre, u"4111110111101"_s, "5", "0", "0", "5", u"PRODUTO DE TESTE"_s);
        inserir(kOp, trimestre, u"4121110112101"_s, "1", "0", "0", "1", QString());
        // Another operator's account of the same code is neither summed nor repaired.
        inserir(u"999999"_s, trimestre, u"4111110112103"_s, "1000", "0", "0", "1000", QString());
    }
    // Must stay before 201301, because the repair does nothing from that quarter on.
    inline static const QString kQuarter = u"201202"_s;
    TBalanceteDAL dal;
};

} // namespace

// The parents of a product account are its first 10 and its first 11 digits. For 4111110112101
// they are 4111110112 and 41111101121, each inserted with the sums of the product accounts that
// begin with it.
TEST_F(EstruturaTreze, MissingParentsAreInsertedWithTheSumsOfTheirProductAccounts)
{
    balanceteComProdutos(kQuarter);
    // Taken before the repair, to compare the other operator afterwards. Its 4111110112103 begins
    // like the summed accounts, so a sum that ignored the operator would open at 1010.11 instead
    // of 10.11.
    const QList<Linha> outro = linhas(u"999999"_s, kQuarter);
    // The contract texts are those of the repaired quarter, whatever quarter is open.
    SetCurrent(kOp, u"200904"_s);
    dal.CorrigirEstrutaContas13Digitos(u"balancete"_s, kOp, kQuarter);
    const QString lei1 = u"Planos operados antes da vigência da Lei 9656/98"_s;
    const QString lei2 = u"Planos operados a partir da vigência da Lei 9656/98"_s;
    // Both parents under law digit 2 hold 10.10 + 0.01 = 10.11 as opening and 9.09 + 0.01 = 9.10
    // as final balance. The nine-digit account keeps its zeros, since the repair does not total
    // into it, and PRODUTO DE TESTE is kept because only empty descriptions are filled.
    EXPECT_EQ(
        linhas(kOp, kQuarter),
        (QList<Linha>{{u"411111011"_s, u"CONTA DE TESTE 411111011"_s, V("0"), V("0"), V("0"), V("0")},
                      {u"4111110111"_s, lei1, V("5"), V("0"), V("0"), V("5")},
                      {u"41111101111"_s, u"Plano individual e familiar"_s, V("5"), V("0"), V("0"), V("5")},
                      {u"4111110111101"_s, u"PRODUTO DE TESTE"_s, V("5"), V("0"), V("0"), V("5")},
                      {u"4111110112"_s, lei2, V("10.11"), V("1.01"), V("2.02"), V("9.10")},
                      {u"41111101121"_s, u"Plano individual e familiar"_s, V("10.11"), V("1.01"), V("2.02"), V("9.10")},
                      {u"4111110112101"_s, u"Ambulatorial"_s, V("10.10"), V("1.01"), V("2.02"), V("9.09")},
                      {u"4111110112102"_s, u"Hospitalar com Obstetrícia"_s, V("0.01"), V("0"), V("0"), V("0.01")},
                      // Without its nine-digit account: only its own description.
                      {u"4121110112101"_s, u"Ambulatorial"_s, V("1"), V("0"), V("0"), V("1")}}));
    EXPECT_EQ(linhas(u"999999"_s, kQuarter), outro);
}

TEST_F(EstruturaTreze, AnExistingParentOnlyGetsItsEmptyDescription)
{
    balanceteComProdutos(kQuarter);
    inserir(kOp, kQuarter, u"41111101121"_s, "7", "7", "7", "7", QString());
    // The table name is accepted in capitals too. The parent that already exists keeps its four 7s
    // instead of taking the sum 10.11, so amounts already present are not recalculated.
    dal.CorrigirEstrutaContas13Digitos(u"BALANCETE"_s, kOp, kQuarter);
    const QList<Linha> depois = linhas(kOp, kQuarter);
    EXPECT_EQ(*achar(depois, u"41111101121"_s),
              (Linha{u"41111101121"_s, u"Plano individual e familiar"_s, V("7"), V("7"), V("7"), V("7")}));
}

TEST_F(EstruturaTreze, QuartersFrom201301AndOtherTablesAreLeftAlone)
{
    // 201301 is the first quarter the repair skips. The rows are the same ones that gain parents
    // in 201202, so only the quarter explains why nothing changes.
    InsertOperadora(kOp, u"201301"_s);
    InsertOperadora(u"999999"_s, u"201301"_s);
    balanceteComProdutos(u"201301"_s);
    const QList<Linha> antes = linhas(kOp, u"201301"_s);
    dal.CorrigirEstrutaContas13Digitos(u"balancete"_s, kOp, u"201301"_s);
    EXPECT_EQ(linhas(kOp, u"201301"_s), antes);

    EXPECT_TRUE(KVData::ExistTable(db.connection(), u"balancete"_s));
    // The refused names are tried on a quarter that the repair would really change. Unchanged rows
    // then show that the name is checked before anything is written.
    balanceteComProdutos(kQuarter);
    const QList<Linha> antes2012 = linhas(kOp, kQuarter);
    for (const char *tabela : {"balancetetmp", "tmp_balancete", "balancete; delete from operadora"})
        EXPECT_THROW(dal.CorrigirEstrutaContas13Digitos(QString::fromLatin1(tabela), kOp, kQuarter), EKVError)
            << tabela;
    EXPECT_EQ(linhas(kOp, kQuarter), antes2012);
}

TEST_F(EstruturaTreze, ARefusedParentLeavesTheTrialBalanceAsItWas)
{
    balanceteComProdutos(kQuarter);
    const QList<Linha> antes = linhas(kOp, kQuarter);
    // Makes the database refuse this account. Without further arguments it is the insertion that
    // is refused.
    recusarConta(db, u"41111101121"_s);
    // The exception is caught by hand so that its message can be checked, and ADD_FAILURE covers
    // the case in which nothing is thrown.
    try {
        dal.CorrigirEstrutaContas13Digitos(u"balancete"_s, kOp, kQuarter);
        ADD_FAILURE() << "the repair did not fail";
    } catch (const EKVError &e) {
        // After the parents of 4111110111101 and the 10-digit parent of 4111110112101.
        EXPECT_TRUE(e.message().contains(u"incluir a conta 41111101121"_s)) << e.message().toStdString();
    }
    // Three parents had already been inserted when 41111101121 was refused, so equality here
    // requires the whole repair to be undone as one unit.
    EXPECT_EQ(linhas(kOp, kQuarter), antes);
}

} // namespace conta_produto_entity_test
