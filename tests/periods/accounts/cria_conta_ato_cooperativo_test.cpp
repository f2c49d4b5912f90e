// The bulk creation of a cooperative's act accounts and of the product accounts:
// the accounts each chart account gives, what existing rows keep, the deletion of
// the groups' accounts, the choices kept in the options row, and a refused row
// half-way that leaves the trial balance as it was.
#include "entities/quadros/quadro_valor.h"
#include "framework/system/kv_exception.h"
#include "periods/accounts/cria_conta_ato_cooperativo.h"
#include "periods/accounts/cria_conta_produto.h"
#include "tests/support/test_balancete.h"

namespace cria_conta_ato_cooperativo_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

const QString kTri2016 = u"201602"_s;

// Fixture shared by the cooperative-act tests and the product-account tests. Each test that runs a
// creation sets up its own quarter and chart first, because the accounts created depend on both.
class CriaContas : public BalanceteTest {
protected:
    // Fixes the operator type to COOPM, so the tests vary only the quarter, the chart name and the
    // chart accounts.
    void trimestre(const QString &tri, const QString &plano, const QStringList &contasDoPlano)
    {
        TrimestreComPlano(tri, plano, contasDoPlano, u"COOPM"_s);
    }
    // Registers the three digits that go into the seventh position of a chart account: 31111001
    // becomes 31111011, 31111021 and 31111071. The text beside each digit ends up in the new
    // account's description.
    static void atos(TCriaContaAtoCooperativo &c)
    {
        c.AddDigitos(std::make_unique<TDigitos>(u"1"_s, u"Ato Cooperativo Principal"_s));
        c.AddDigitos(std::make_unique<TDigitos>(u"2"_s, u"Ato Cooperativo Auxiliar"_s));
        c.AddDigitos(std::make_unique<TDigitos>(u"7"_s, u"Ato Não Cooperado"_s));
    }
};

} // namespace

TEST_F(CriaContas, Groups346GiveThreeActsForEveryChartAccount)
{
    // Five of the seven chart accounts qualify and give 5 x 3 = 15 rows. Account 3 is too short to
    // have a seventh digit, and 51111001 belongs to group 5, which is not added below.
    trimestre(kTri2016,
              u"RN390"_s,
              {u"3"_s, u"31111001"_s, u"311110011"_s, u"41111001"_s, u"61111001"_s, u"51111001"_s, u"41411001"_s});
    TCriaContaAtoCooperativo c;
    for (const QString &g : {u"3"_s, u"4"_s, u"6"_s})
        c.AddGrupo(g);
    atos(c);
    ASSERT_TRUE(c.CriarContaAtoCooperativa());
    // The list is in text order, not numeric order, so the nine-digit 311110111 stands between
    // 31111011 and 31111021.
    EXPECT_EQ(ContasAtuais(),
              (QStringList{u"31111011"_s,
                           u"311110111"_s,
                           u"31111021"_s,
                           u"311110211"_s,
                           u"31111071"_s,
                           u"311110711"_s,
                           u"41111011"_s,
                           u"41111021"_s,
                           u"41111071"_s,
                           u"41411011"_s,
                           u"41411021"_s,
                           u"41411071"_s,
                           u"61111011"_s,
                           u"61111021"_s,
                           u"61111071"_s}));
    const QList<Linha> rows = linhas(kOp, kTri2016);
    // The description is the chart account's own text, then " - " and the text of the act digit.
    // The chart account here is 311110011, whose seventh digit 0 was replaced by 7.
    EXPECT_EQ(achar(rows, u"311110711"_s)->descricao, u"CONTA DE TESTE 311110011 - Ato Não Cooperado"_s);
    // Position has to equal Max when the run ends, so that the progress shown finishes complete.
    EXPECT_EQ(c.SubjectInfo().Max, 4);
    EXPECT_EQ(c.SubjectInfo().Position, 4);
}

TEST_F(CriaContas, ExistingAccountsKeepTheirAmountsUnlessTheGroupsAreDeletedFirst)
{
    trimestre(kTri2016, u"RN390"_s, {u"31111001"_s, u"311110011"_s, u"41411001"_s});
    inserir(kOp, kTri2016, u"311110111"_s, "10", "0", "0", "10", u"TIPADA"_s);
    inserir(kOp, kTri2016, u"311110011"_s, "5", "0", "0", "5");
    inserir(kOp, kTri2016, u"3111"_s, "15", "0", "0", "15");
    // The order matters: the pass with deletion starts from the 11 rows the first pass left, not
    // from a fresh table.
    for (bool excluir : {false, true}) {
        SCOPED_TRACE(excluir);
        TCriaContaAtoCooperativo c;
        c.AddGrupo(u"311"_s);
        c.AddGrupo(u"414"_s);
        atos(c);
        // Besides 311110011, the deletion removes accounts of the groups whose seventh digit is
        // not 0, as the amount of 311110111 shows below.
        c.m_excluiConta7Digito0 = excluir;
        c.CriarContaAtoCooperativa();
        const QList<Linha> rows = linhas(kOp, kTri2016);
        // Three chart accounts with three digits give nine rows, 311110111 among them. Adding
        // 311110011 and 3111 makes 11; with deletion 311110011 goes and is not created again,
        // since 0 is not one of the digits, which leaves 10.
        EXPECT_EQ(rows.size(), excluir ? 10 : 11);
        // Without deletion the existing row keeps its 10. With deletion it is removed and created
        // again with zero.
        EXPECT_EQ(achar(rows, u"311110111"_s)->saldoFinal, excluir ? V("0") : V("10"));
        EXPECT_EQ(achar(rows, u"311110011"_s) != nullptr, !excluir);
        // The short account 3111 lies in group 311 and still survives the deletion.
        EXPECT_NE(achar(rows, u"3111"_s), nullptr);
    }
}

TEST_F(CriaContas, GroupsOtherThanOneOrThreeCharactersAreRefused)
{
    // No quarter is prepared, because the refusal has to come from AddGrupo itself, before a
    // creation starts.
    TCriaContaAtoCooperativo c;
    EXPECT_THROW(c.AddGrupo(u"31"_s), EKVError);
    EXPECT_THROW(c.AddGrupo(u"3' or '1"_s), EKVError);
}

TEST_F(CriaContas, ARefusedRowHalfWayLeavesTheTrialBalanceAsItWas)
{
    trimestre(kTri2016, u"RN390"_s, {u"31111001"_s, u"311110011"_s, u"31111002"_s});
    inserir(kOp, kTri2016, u"311110011"_s, "5", "0", "0", "5");
    // Account 31111072 comes from 31111002 with digit 7, so its refusal strikes while the rows of
    // this run are being written.
    recusarConta(db, u"31111072"_s, u"INSERT"_s);
    const QList<Linha> antes = linhas(kOp, kTri2016);
    TCriaContaAtoCooperativo c;
    c.AddGrupo(u"3"_s);
    atos(c);
    // With deletion on, the comparison below also proves that the removal of 311110011 is undone
    // together with the new rows. Deletion and creation therefore have to share one transaction.
    c.m_excluiConta7Digito0 = true;
    EXPECT_THROW(c.CriarContaAtoCooperativa(), EKVError);
    EXPECT_EQ(linhas(kOp, kTri2016), antes);
}

TEST_F(CriaContas, ProductChoicesAreCheckedTogether)
{
    struct Caso {
        QStringList nonos;
        QString descricao5;
        bool dez, onze, cobertura;
        QString erros;
    };
    const QString cabecalho = u"Foram identificados erros, por favor corrija: \r\n\r\n"_s;
    // The second case shows that checking goes on after the first error and joins the messages
    // under a single heading. It also shows that choosing no ninth digit is accepted. An empty
    // result means the choices are valid.
    const QList<Caso> casos = {
        // clang-format off
        {{u"5"_s}, QString(), true, true, true, cabecalho + u"Informe a descrição para o digíto 9/5\r\n"_s},
        {{},
         QString(),
         false,
         true,
         false,
         cabecalho +
             u"Marque ao menos uma opção para o dígito 10.\r\nMarque ao menos uma opção para os dígitos 12 e 13.\r\n"_s},
        {{}, QString(), true, false, true, cabecalho + u"Marque ao menos uma opção para o dígito 11.\r\n"_s},
        {{u"5"_s}, u"PLANO X"_s, true, true, true, QString()},
        // clang-format on
    };
    for (const Caso &c : casos) {
        TEscolhaContaProduto e = TEscolhaContaProduto::Vazia();
        for (const QString &d : c.nonos)
            e.Digito9[d] = true;
        // The description is set even when digit 5 is not chosen. Left empty, it is an error only
        // in the first case, where the digit is chosen.
        e.Descricao9[u"5"_s] = c.descricao5;
        e.Digito10[u"2"_s] = c.dez;
        e.Digito11[u"4"_s] = c.onze;
        e.Digito12e13[u"12"_s] = c.cobertura;
        EXPECT_EQ(e.Verificar(), c.erros);
    }
}

TEST_F(CriaContas, TheProductCombinationGivesItsRowsAndKeepsExistingOnes)
{
    trimestre(u"200904"_s, u"IN24"_s, {u"311110010"_s});
    inserir(kOp, u"200904"_s, u"311110010"_s, "0", "0", "0", "0", u"CONSULTAS"_s);
    inserir(kOp, u"200904"_s, u"461110010"_s, "0", "0", "0", "0", u"OUTRA"_s);
    // This is base 31111001 followed by 2, 2, 3 and 01, one of the combinations chosen below, so
    // the creation meets a row that already exists.
    inserir(kOp, u"200904"_s, u"3111100122301"_s, "1", "2", "3", "4", u"JÁ EXISTE"_s);
    TEscolhaContaProduto e = TEscolhaContaProduto::Vazia();
    e.Digito9[u"1"_s] = e.Digito9[u"2"_s] = true;
    e.Descricao9[u"1"_s] = u" UM "_s;
    e.Descricao9[u"2"_s] = u"DOIS"_s;
    e.Digito10[u"2"_s] = true;
    e.Digito11[u"1"_s] = e.Digito11[u"3"_s] = true;
    e.Digito12e13[u"01"_s] = true;
    TCriaContaProduto criador(e);
    // The result is not the number of rows written: eleven new rows appear while it returns 1.
    EXPECT_EQ(criador.Criar(), 1);
    const QList<Linha> rows = linhas(kOp, u"200904"_s);
    // The account length is the index, so 14 slots cover lengths up to 13, the longest product
    // account.
    int porTamanho[14] = {};
    for (const Linha &l : rows)
        if (l.conta.startsWith(u"31111001"_s) && l.conta != u"311110010"_s)
            ++porTamanho[l.conta.size()];
    // Each level multiplies the one before: 2 ninth digits, x 1 tenth = 2, x 2 eleventh = 4, x 1
    // coverage = 4. Length 12 stays at 0 because digits 12 and 13 are added as a pair.
    EXPECT_EQ(porTamanho[9], 2);
    EXPECT_EQ(porTamanho[10], 2);
    EXPECT_EQ(porTamanho[11], 4);
    EXPECT_EQ(porTamanho[12], 0);
    EXPECT_EQ(porTamanho[13], 4);
    // The description typed as " UM " is stored without its outer spaces.
    EXPECT_EQ(achar(rows, u"311110011"_s)->descricao, u"UM"_s);
    // A row is described by its last level only: here by eleventh digit 3, and further down by
    // coverage 01.
    EXPECT_EQ(achar(rows, u"31111001123"_s)->descricao, u"Plano coletivo com patrocinador"_s);
    EXPECT_EQ(achar(rows, u"3111100122301"_s)->descricao, u"JÁ EXISTE"_s);
    EXPECT_EQ(achar(rows, u"3111100122301"_s)->saldoFinal, V("4"));
    EXPECT_EQ(achar(rows, u"3111100112101"_s)->descricao, u"Ambulatorial"_s);
    // The two base accounts plus 2 + 2 + 4 + 4 product rows. The total also proves that 461110010
    // received none.
    EXPECT_EQ(rows.size(), 2 + 12);
}

TEST_F(CriaContas, TheProductChoicesStayInTheOperatorsOptionsRow)
{
    trimestre(u"200904"_s, u"IN24"_s, {u"311110010"_s});
    // Loading before the first save has to work and give unmarked choices.
    TEscolhaContaProduto e = TEscolhaContaProduto::Carregar();
    EXPECT_FALSE(e.Digito10.value(u"1"_s));
    e.Digito10[u"1"_s] = true;
    e.Digito9[u"3"_s] = true;
    e.Descricao9[u"3"_s] = u"TRÊS"_s;
    e.Salvar();
    // Read into a second object, so the values checked come from the database and not from the
    // object just saved.
    const TEscolhaContaProduto lida = TEscolhaContaProduto::Carregar();
    EXPECT_TRUE(lida.Digito10.value(u"1"_s));
    EXPECT_FALSE(lida.Digito10.value(u"2"_s));
    EXPECT_TRUE(lida.Digito9.value(u"3"_s));
    EXPECT_EQ(lida.Descricao9.value(u"3"_s), u"TRÊS"_s);
    EXPECT_EQ(db.count(u"select count(*) from opcao where id_operadora = '123455'"_s), 1);
}

} // namespace cria_conta_ato_cooperativo_test
