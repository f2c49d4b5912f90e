// The market-risk lines and the account list: the same account twice, the dialog's
// checks all at once, the term in whole months and the cascade from the list.
#include "financial/market_risk/risco_mercado_conta_dao.h"
#include "financial/market_risk/risco_mercado_controller.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_reference_folder.h"

#include <gtest/gtest.h>

namespace risco_mercado_dao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Stores market-risk lines through the DAO, the controller and RiscoMercado, and reads them back
// joined with the description of their account. SetUp gives a quarter and a list of two accounts,
// and linha builds a line for that same quarter that passes the checks when its account is on the
// list. The account list decides what may be stored: as a foreign key in the database and as a
// check in Validar. One test takes the list away and brings it back to see both change over.
class RiscoMercadoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddQuarter(db, u"999999"_s, u"202304"_s);
        // A small list of our own: the program ships the table empty.
        db.exec(
            {u"insert into risco_mercado_conta (conta, descricao, percentual) values ('238', 'CONTA DE TESTE A', 0.1594)"_s,
             u"insert into risco_mercado_conta (conta, descricao, percentual) values ('12211901', 'CONTA DE TESTE B', 0.0016)"_s});
        // Carregar takes no operator or quarter and works on the current ones, so these must equal
        // the two that linha fills in.
        SetCurrent(u"999999"_s, u"202304"_s);
    }
    static TRiscoMercadoEntity linha(const QString &conta, const QString &indexador)
    {
        // The id is left unset; a test that needs it takes it from Carregar after the insert.
        TRiscoMercadoEntity e;
        e.Id_operadora = u"999999"_s;
        e.Id_Trimestre = u"202304"_s;
        e.Conta_Contabil = conta;
        e.Valor = TKVCurrency::ParseDecimal(u"1500.25"_s);
        e.Sinal = u"+"_s;
        e.Prazo_Medio = 12;
        e.Indexador = indexador;
        return e;
    }
    FinancialTestDatabase db;
};

} // namespace

TEST_F(RiscoMercadoTest, TheSameAccountTwiceWithTwoIndexers)
{
    TRiscoMercadoDAO dao;
    // The two lines differ in the indexer alone, so the account cannot serve as the key of a line;
    // Update and Delete below go by id.
    dao.Insert(linha(u"238"_s, u"IPCA"_s));
    dao.Insert(linha(u"238"_s, u"Pré-fixado"_s));
    const QList<TLinhaRiscoMercado> linhas = RiscoMercado::Carregar();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].Linha.Indexador, u"IPCA"_s);
    EXPECT_EQ(linhas[1].Linha.Indexador, u"Pré-fixado"_s);
    EXPECT_EQ(linhas[0].Descricao, u"CONTA DE TESTE A"_s);
    EXPECT_EQ(linhas[0].Linha.Valor.ToDecimalText(2), u"1500.25"_s);

    TRiscoMercadoController controller;
    // The search goes by the account, the indexer being empty here, and answers with the first of
    // the two lines. An account that is on the list but has no line gives a null pointer.
    const auto primeira = controller.LoadByContaContabil(linha(u"238"_s, QString()));
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(primeira->Risco_Mercado_Id, linhas[0].Linha.Risco_Mercado_Id);
    EXPECT_EQ(controller.LoadByContaContabil(linha(u"12211901"_s, QString())), nullptr);
    // A copy, so the changes reach the table only through Update.
    TRiscoMercadoEntity editada = *controller.Find(linhas[1].Linha.Risco_Mercado_Id);
    editada.Sinal = u"-"_s;
    editada.Prazo_Medio = 3;
    dao.Update(editada);
    EXPECT_EQ(controller.Find(editada.Risco_Mercado_Id)->Sinal, u"-"_s);
    // Unlike LoadByContaContabil, Find answers an unknown id with an object whose id is -1, not
    // with null. A caller has to test the id.
    EXPECT_EQ(controller.Find(987654)->Risco_Mercado_Id, -1);
    controller.Delete(linhas[0].Linha.Risco_Mercado_Id);
    EXPECT_EQ(RiscoMercado::Carregar().size(), 1);
}

TEST_F(RiscoMercadoTest, AnAccountOutsideTheListIsRefused)
{
    TRiscoMercadoContaController contas;
    TRiscoMercadoContaEntity c;
    // The start of a listed account, which must not match: the code is compared whole.
    c.Conta = u"23"_s;
    EXPECT_FALSE(contas.LoadByConta(c));
    c.Conta = u"238"_s;
    // LoadByConta fills the object it is given; Conta goes in and the description comes out.
    ASSERT_TRUE(contas.LoadByConta(c));
    EXPECT_EQ(c.Descricao, u"CONTA DE TESTE A"_s);
    EXPECT_EQ(TRiscoMercadoContaDAO().Listar().size(), 2);
    // The foreign key refuses it too, with the data-access message form; the same
    // object, its statement prepared once, inserts the next line.
    TRiscoMercadoDAO dao;
    try {
        dao.Insert(linha(u"23"_s, u"IPCA"_s));
        // Reached only if the insert raised nothing, which would otherwise pass unnoticed.
        ADD_FAILURE() << "inserted";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Erro "_s)) << e.message().toStdString();
    }
    dao.Insert(linha(u"238"_s, u"IGPM"_s));
    dao.Insert(linha(u"238"_s, u"IPCA"_s));
    const QList<TLinhaRiscoMercado> linhas = RiscoMercado::Carregar();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].Linha.Indexador, u"IGPM"_s);
    EXPECT_EQ(linhas[1].Linha.Indexador, u"IPCA"_s);
    // The same controller has just found an account, so a result kept from that search would show
    // here.
    c.Conta = u"23"_s;
    EXPECT_FALSE(contas.LoadByConta(c));
}

TEST_F(RiscoMercadoTest, EveryFailingCheckAtOnce)
{
    // Validar collects the messages instead of stopping at the first, in a fixed order. The "?" is
    // the description given for an account that is not on the list.
    TRiscoMercadoEntity vazia;
    EXPECT_EQ(RiscoMercado::Validar(vazia, u"?"_s),
              (QStringList{u"Informe o código da Conta"_s,
                           u"Informe uma conta válida para o Risco de Mercado"_s,
                           u"Informe um valor diferente de 0"_s,
                           u"Informe o sinal"_s,
                           u"O Prazo médio deve ser maior que 0"_s,
                           u"Informe o indexador"_s}));
    TRiscoMercadoEntity e = linha(u"238"_s, u"Cambial"_s);
    EXPECT_TRUE(RiscoMercado::Validar(e, u"CONTA DE TESTE A"_s).isEmpty());
    // Two fields set to zero on an otherwise good line bring their two messages and no others.
    e.Prazo_Medio = 0;
    e.Valor = TKVCurrency();
    EXPECT_EQ(RiscoMercado::Validar(e, u"CONTA DE TESTE A"_s),
              (QStringList{u"Informe um valor diferente de 0"_s, u"O Prazo médio deve ser maior que 0"_s}));
    // An amount or a term typed as no number is said so in place of the check for 0.
    EXPECT_EQ(
        RiscoMercado::Validar(e, u"CONTA DE TESTE A"_s, true, {u"1x0"_s, u" 2x "_s}),
        (QStringList{TKVCurrency::TypedTextError(u"1x0"_s), u"O Prazo médio \"2x\" não é um número de meses."_s}));
    // The account is filled in this time, so the request to inform one is absent and only the
    // list's refusal remains. "Selecione" counts as nothing chosen, for the sign and for the
    // indexer.
    e = linha(u"23"_s, u"Selecione"_s);
    e.Sinal = u"Selecione"_s;
    EXPECT_EQ(RiscoMercado::Validar(e, u"?"_s),
              (QStringList{u"Informe uma conta válida para o Risco de Mercado"_s,
                           u"Informe o sinal"_s,
                           u"Informe o indexador"_s}));
}

// While the account list is missing the user's accounts are kept (in the chart's form)
// with one warning; once the list is there, its check applies to them again.
TEST_F(RiscoMercadoTest, WithoutTheListTheAccountIsKeptAndOnceInstalledTheListDecides)
{
    ReferenceFolder referencia;
    // Leaves the foreign key in force with no account to point to, which Salvar has to deal with
    // below.
    db.exec({u"delete from risco_mercado_conta"_s});
    const QString aviso = RiscoMercado::AvisoListaAusente();
    EXPECT_TRUE(aviso.contains(u"RISCO_MERCADO_CONTA.csv"_s)) << aviso.toStdString();
    EXPECT_TRUE(RiscoMercado::AvisoContasSemLista(aviso).startsWith(aviso));
    // The false says that the list is absent: the "?" is then no reason to refuse, and only the
    // form of the account is checked.
    EXPECT_TRUE(RiscoMercado::Validar(linha(u"238"_s, u"IPCA"_s), u"?"_s, false).isEmpty());
    // A letter, ten digits and an inner space: these forms are refused even with no list to
    // consult.
    for (const QString &forma : {u"12a"_s, u"1234567890"_s, u"2 38"_s})
        EXPECT_EQ(RiscoMercado::Validar(linha(forma, u"IPCA"_s), u"?"_s, false),
                  QStringList{u"Informe uma conta válida para o Risco de Mercado"_s})
            << forma.toStdString();
    EXPECT_EQ(RiscoMercado::DescricaoConta(u"238"_s), u"(sem descrição: lista não instalada)"_s);
    // The foreign key needs an account row, so Salvar adds one with an empty description. The
    // second save finds it there and must not add it again, as the single row "238|" below shows.
    RiscoMercado::Salvar(linha(u"238"_s, u"IPCA"_s));
    RiscoMercado::Salvar(linha(u"238"_s, u"IGPM"_s));
    QList<TLinhaRiscoMercado> linhas = RiscoMercado::Carregar();
    ASSERT_EQ(linhas.size(), 2);
    // Carregar gives the stored empty text; the wording about the missing list comes from
    // DescricaoConta alone.
    EXPECT_EQ(linhas[0].Descricao, QString());
    EXPECT_EQ(db.texts(u"select conta || '|' || descricao from risco_mercado_conta"_s), QStringList{u"238|"_s});
    // A kept account is not the list's.
    EXPECT_TRUE(TRiscoMercadoContaDAO().Vazia());
    EXPECT_TRUE(TRiscoMercadoContaDAO().Listar().isEmpty());

    // The list put in the folder while the program runs is read when next needed.
    referencia.put(u"RISCO_MERCADO_CONTA.csv"_s, "conta;descricao;percentual\n12211901;CONTA DE TESTE B;0,0016\n");
    // An empty notice means that the list was found, so this call is the one that picks up the new
    // file.
    EXPECT_EQ(RiscoMercado::AvisoListaAusente(), QString());
    // The row kept for 238 does not make it a listed account: it is now unknown, and no longer
    // merely without a description.
    EXPECT_EQ(RiscoMercado::DescricaoConta(u"238"_s), u"?"_s);
    EXPECT_EQ(RiscoMercado::DescricaoConta(u"12211901"_s), u"CONTA DE TESTE B"_s);
    EXPECT_EQ(RiscoMercado::Validar(linha(u"238"_s, u"IPCA"_s), u"?"_s),
              QStringList{u"Informe uma conta válida para o Risco de Mercado"_s});
    try {
        // Salvar runs the check itself and raises its message, so a caller that skipped Validar
        // cannot store the line.
        RiscoMercado::Salvar(linha(u"238"_s, u"Cambial"_s));
        ADD_FAILURE() << "saved";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), u"Informe uma conta válida para o Risco de Mercado"_s);
    }
    RiscoMercado::Salvar(linha(u"12211901"_s, u"Cambial"_s));
    // The lines stored meanwhile stay, with their account.
    linhas = RiscoMercado::Carregar();
    // The two lines kept for 238 and the one just saved.
    ASSERT_EQ(linhas.size(), 3);
    // Accounts sort as text: 12211901 comes before 238 because "1" precedes "2", although it was
    // saved last.
    EXPECT_EQ(linhas[0].Linha.Conta_Contabil, u"12211901"_s);
    EXPECT_EQ(linhas[0].Descricao, u"CONTA DE TESTE B"_s);
    EXPECT_EQ(linhas[2].Linha.Conta_Contabil, u"238"_s);
}

TEST(RiscoMercadoPrazo, WholeMonthsHalvesToEven)
{
    // 2,5 goes down to 2 and 3,5 up to 4, both to the even neighbour. Text that is no number gives
    // 0, the same as a typed "0", so PrazoEmMeses alone cannot tell them apart.
    const std::pair<const char *, int> casos[] = {
        {"2,5", 2}, {"3,5", 4}, {"12", 12}, {"0,4", 0}, {"1,6", 2}, {"", 0}, {"x", 0}, {"-1", -1}, {"0", 0}};
    for (const auto &[texto, meses] : casos)
        EXPECT_EQ(RiscoMercado::PrazoEmMeses(QString::fromLatin1(texto)), meses) << texto;
    // PrazoENumero makes that distinction. It asks only whether the text is a number: "-1" and "0"
    // pass here and are left to the check for a term greater than 0. The decimal sign is the
    // comma, so "1.5" is not a number.
    for (const char *numero : {"2,5", " 12 ", "-1", "0"})
        EXPECT_TRUE(RiscoMercado::PrazoENumero(QString::fromLatin1(numero))) << numero;
    for (const char *outro : {"", "x", "2x", "1 ano", "1.5"})
        EXPECT_FALSE(RiscoMercado::PrazoENumero(QString::fromLatin1(outro))) << outro;
}

TEST_F(RiscoMercadoTest, DeletingAListAccountDeletesItsLines)
{
    TRiscoMercadoDAO dao;
    dao.Insert(linha(u"238"_s, u"IPCA"_s));
    dao.Insert(linha(u"12211901"_s, u"IGPM"_s));
    // Deleted by plain SQL, past the DAO and the controller, so the cascade has to come from the
    // database itself.
    db.exec({u"delete from risco_mercado_conta where conta = '238'"_s});
    const QList<TLinhaRiscoMercado> linhas = RiscoMercado::Carregar();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].Linha.Conta_Contabil, u"12211901"_s);
}

} // namespace risco_mercado_dao_test
