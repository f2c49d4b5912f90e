// The co-responsibility quadro: rows listed per type with their counterparts, the
// accounts label per quarter, deleting one entry, and the entry rules of the dialog.
#include "financial/coresponsibility/corresponsabilidade_quadro.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace corresponsabilidade_quadro_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
namespace Q = CorresponsabilidadeQuadro;

namespace {

// Follows co-responsibility entries through listing, checking, saving and deleting, with the
// functions working on the current operator and quarter set in SetUp. Amounts are typed and shown
// with a decimal comma, so this parser and the text built by listados use that form. Validar only
// reports alerts and Salvar is a separate call, so a caller has to look at the alerts before
// saving. The label and registration tests need no database.
TKVCurrency valorQuadro(const char16_t *t) { return TKVCurrency::Parse(QString::fromUtf16(t)); }

// Turns each entry into one line of text, so that order, counterpart data and balance are compared
// together.
QStringList listados(const QString &tipo)
{
    QStringList out;
    for (const TLancamentoCorresponsabilidade &l : Q::Carregar(tipo))
        out << u"%1|%2|%3|%4"_s.arg(l.Id_Operadora_ANS, l.nome, l.cpf_cnpj, l.Saldo.ToString(2));
    return out;
}

// Holds the test database; SetUp runs before each test, so one test's deletions and saves do not
// reach the next.
class CorrespQuadroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddQuarter(db, u"999999"_s, u"201904"_s);
        AddQuarter(db, u"999999"_s, u"201903"_s);
        // The rows differ in one respect each: 333333 has an entry but no registration, 222222
        // appears under both types, and the 001234 entry belongs to the previous quarter.
        db.exec(
            {u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('001234', '11222333000181', 'OPERADORA UM', 'S')"_s,
             u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('222222', '77888999000155', 'OPERADORA DOIS', 'S')"_s,
             u"insert into Corresponsabilidade values ('999999', '201904', 'A', '222222', -5)"_s,
             u"insert into Corresponsabilidade values ('999999', '201904', 'A', '333333', 8)"_s,
             u"insert into Corresponsabilidade values ('999999', '201904', 'T', '222222', 20)"_s,
             u"insert into Corresponsabilidade values ('999999', '201903', 'A', '001234', 500)"_s});
        SetCurrent(u"999999"_s, u"201904"_s);
    }
    FinancialTestDatabase db;
};

} // namespace

TEST_F(CorrespQuadroTest, EachTypeListsItsRegisteredCounterparts)
{
    // The entry of 333333 is left out because no registered operator matches it, and the 201903
    // entry because it is another quarter's.
    EXPECT_EQ(listados(u"A"_s), QStringList{u"222222|OPERADORA DOIS|77888999000155|-5,00"_s});
    EXPECT_EQ(listados(u"T"_s), QStringList{u"222222|OPERADORA DOIS|77888999000155|20,00"_s});
    EXPECT_TRUE(Q::TemLancamentos());
    // Type is part of what identifies an entry: removing 222222 from A leaves its T entry in
    // place.
    Q::Excluir(u"222222"_s, u"A"_s);
    EXPECT_TRUE(listados(u"A"_s).isEmpty());
    EXPECT_EQ(listados(u"T"_s).size(), 1);
    SetCurrent(u"999999"_s, u"201902"_s);
    EXPECT_FALSE(Q::TemLancamentos());
}

TEST(CorresponsabilidadeQuadro, AccountsLabelFollowsTheQuarter)
{
    // The label is compared as exact text, so the order of the accounts counts: the 2013 form
    // lists 123421011 before 123412011, while the 2012 form goes through them in ascending order.
    const struct {
        const char16_t *trimestre, *tipo, *contas;
    } casos[] = {
        {u"201104", u"A", u"123411110 + 123412110 + 123421110 + 123422110"},
        {u"201104", u"T", u"213519100 + 213529100"},
        {u"201204", u"A", u"123411100 + 123412100 + 123421100 + 123422100"},
        {u"201204", u"T", u"213519100 + 213519200 + 213529100 + 213529200"},
        {u"201301", u"A", u"123411011 + 123421011 + 123412011 + 123422011"},
        {u"202304", u"T", u"213511011 + 213521011 + 213512011 + 213522011"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Q::Contas(QString::fromUtf16(c.trimestre), QString::fromUtf16(c.tipo)), QString::fromUtf16(c.contas));
}

TEST(CorresponsabilidadeQuadro, TheRegistrationIsWrittenBackAsSixDigits)
{
    // Short numbers are padded on the left and surrounding blanks are dropped. Text without a
    // number and a null string both become 000000, a registration that the lookup below does not
    // find.
    EXPECT_EQ(Q::RegistroSeisDigitos(u"1234"_s), u"001234"_s);
    EXPECT_EQ(Q::RegistroSeisDigitos(u" 123456 "_s), u"123456"_s);
    EXPECT_EQ(Q::RegistroSeisDigitos(u"abc"_s), u"000000"_s);
    EXPECT_EQ(Q::RegistroSeisDigitos(QString()), u"000000"_s);
}

TEST_F(CorrespQuadroTest, TheCounterpartIsLookedUp)
{
    const TContraparte achada = Q::Contraparte(u"001234"_s);
    EXPECT_TRUE(achada.Encontrada);
    EXPECT_EQ(achada.Nome, u"OPERADORA UM"_s);
    EXPECT_EQ(achada.CNPJ, u"11222333000181"_s);
    // An unknown registration is no error: the result carries Encontrada as false, "?" as the name
    // and an empty CNPJ.
    const TContraparte falta = Q::Contraparte(u"000000"_s);
    EXPECT_FALSE(falta.Encontrada);
    EXPECT_EQ(falta.Nome, u"?"_s);
    EXPECT_TRUE(falta.CNPJ.isEmpty());
}

TEST_F(CorrespQuadroTest, TheDialogRefusesRepeatedOwnAndZeroEntries)
{
    const QString existe = u"Já existe um Lançamento para esta operadora: 222222 Saldo: -5,00"_s;
    // An empty list means the entry is accepted. The repeated entry is refused only when it is
    // new, and the alert shows the stored balance of -5,00, not the typed 3. 001234 passes under
    // type A because its entry is in 201903. A negative balance is valid; zero is not.
    const struct {
        const char *nome;
        bool novo;
        const char16_t *tipo, *operadora, *saldo;
        QStringList alertas;
    } casos[] = {
        {"repeated with a negative balance", true, u"A", u"222222", u"3", {existe}},
        {"other type of the same counterpart", true, u"A", u"001234", u"3", {}},
        {"editing the existing entry", false, u"A", u"222222", u"3", {}},
        {"own operator", true, u"T", u"999999", u"3", {u"Não pode fazer apontamento para a própria operadora."_s}},
        {"zero balance", true, u"T", u"001234", u"0", {u"O Valor do Saldo não foi informado."_s}},
        {"negative balance", true, u"T", u"001234", u"-1,50", {}},
        {"no registration", true, u"T", u"", u"1", {u"O código da operadora não foi informado."_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Q::Validar(c.novo, QString::fromUtf16(c.tipo), QString::fromUtf16(c.operadora), valorQuadro(c.saldo)),
                  c.alertas);
    }
}

TEST_F(CorrespQuadroTest, SavingInsertsANewEntryAndUpdatesAnExistingOne)
{
    // The first argument chooses between inserting and updating. 222222 already has a T entry of
    // 20, so it is saved with false and its balance becomes 1.234,56, leaving two entries in the
    // list.
    Q::Salvar(true, u"T"_s, u"001234"_s, valorQuadro(u"-1,50"));
    Q::Salvar(false, u"T"_s, u"222222"_s, valorQuadro(u"1.234,56"));
    EXPECT_EQ(listados(u"T"_s),
              (QStringList{u"001234|OPERADORA UM|11222333000181|-1,50"_s,
                           u"222222|OPERADORA DOIS|77888999000155|1.234,56"_s}));
    // The list comes in registration order, so its last entry is 222222, the one just updated.
    EXPECT_EQ(Q::PerguntaExcluir(Q::Carregar(u"T"_s).constLast()),
              u"Deseja excluir o lançamento ?\n\nOperadora: 222222\nNome: OPERADORA DOIS\nSaldo: 1.234,56"_s);
}

} // namespace corresponsabilidade_quadro_test
