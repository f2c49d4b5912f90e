// What the IN 20 windows store: the account with its discrimination in one go, the
// deletion of an account with its rows, the relinking of the quarter's rows, and the
// final balances.
#include "financial/in20/in20_quadro.h"

#include "financial/in20/tributo_saldo_entity.h"
#include "tests/support/test_in20.h"

namespace in20_quadro_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

TTributo_SaldoModel linha(const QString &nome, const QString &conta = QString())
{
    TTributo_SaldoModel m;
    m.SetValue(u"Id_Conta"_s, conta);
    m.SetValue(u"tipoImposto"_s, u"DIF"_s);
    m.SetValue(u"nomeImposto"_s, nome);
    m.SetValue(u"dataCompetencia"_s, QDate(2023, 1, 31));
    return m;
}

TTributo_ContaModel conta(const QString &c, double inicial = 100)
{
    TTributo_ContaModel m;
    m.SetValue(u"Id_Conta"_s, c);
    m.SetValue(u"dtCompetencia"_s, QDate(2023, 3, 31));
    m.SetValue(u"valorInicialTrim"_s, inicial);
    m.SetValue(u"valorSaldoFinalTrim"_s, inicial);
    return m;
}

} // namespace

class QuadroIN20 : public In20Test {};

TEST_F(QuadroIN20, FinalBalances)
{
    const auto m = [](const char *texto) { return TKVCurrency::ParseDecimal(QString::fromLatin1(texto)); };
    EXPECT_EQ(In20Quadro::SaldoFinalConta(m("1000.00"), m("300.00"), m("15.50")), m("715.50"));
    EXPECT_EQ(In20Quadro::SaldoFinalDiscriminacao(m("1000.00"), m("300.00"), m("15.50")), m("715.50"));
    // The account is rounded to the cent, the discrimination row is not.
    EXPECT_EQ(In20Quadro::SaldoFinalConta(m("10.004"), m("0"), m("0.002")), m("10.01"));
    EXPECT_EQ(In20Quadro::SaldoFinalDiscriminacao(m("10.004"), m("0"), m("0.002")), m("10.006"));
}

// Amounts that binary floating point gets wrong: 0,10 - 0,30 + 0,20 leaves a residue
// there, and 8,345 or 1,0049 + 0,0001 land just beside the half cent.
TEST_F(QuadroIN20, FinalBalancesAreExact)
{
    const auto m = [](const char *texto) { return TKVCurrency::ParseDecimal(QString::fromLatin1(texto)); };
    struct Caso {
        const char *inicial, *pago, *atualizacao, *conta, *discriminacao;
    };
    const Caso casos[] = {
        {"0.10", "0.30", "0.20", "0", "0"},
        {"8.345", "0", "0", "8.34", "8.345"},
        {"1.0049", "0", "0.0001", "1.00", "1.005"},
        {"999999999999.99", "0.01", "0", "999999999999.98", "999999999999.98"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inicial);
        EXPECT_EQ(In20Quadro::SaldoFinalConta(m(c.inicial), m(c.pago), m(c.atualizacao)), m(c.conta));
        EXPECT_EQ(In20Quadro::SaldoFinalDiscriminacao(m(c.inicial), m(c.pago), m(c.atualizacao)), m(c.discriminacao));
    }
}

TEST_F(QuadroIN20, TheAccountAndItsRowsAreStoredTogether)
{
    In20Quadro::GravarConta(conta(kTributoA), QString(), {linha(u"A"_s), linha(u"B"_s), linha(u"C"_s)});
    EXPECT_EQ(Saldos(), (QStringList{u"215310011/1 A"_s, u"215310011/2 B"_s, u"215310011/3 C"_s}));
    EXPECT_EQ(db.count(u"select count(*) from tributo_saldo where dataadesaorefis is null"_s), 3);
    // Edited: one row left out, the account moved to another number.
    In20Quadro::GravarConta(conta(kTributoB, 50), kTributoA, {linha(u"A"_s), linha(u"C"_s)});
    EXPECT_EQ(Contas(), QStringList{u"216320011 50.00 0.00 0.00 50.00"_s});
    EXPECT_EQ(Saldos(), (QStringList{u"216320011/1 A"_s, u"216320011/2 C"_s}));

    // A row the database refuses: nothing of the save stays.
    TTributo_SaldoModel longo = linha(QString(101, u'N'));
    EXPECT_THROW(In20Quadro::GravarConta(conta(kTributoC), QString(), {linha(u"X"_s), longo}), std::exception);
    EXPECT_THROW(In20Quadro::GravarConta(conta(kTributoB, 70), kTributoB, {longo}), std::exception);
    EXPECT_EQ(Contas(), QStringList{u"216320011 50.00 0.00 0.00 50.00"_s});
    EXPECT_EQ(Saldos(), (QStringList{u"216320011/1 A"_s, u"216320011/2 C"_s}));
}

TEST_F(QuadroIN20, ReadsDeletesAndRelinks)
{
    Conta(kTributoA);
    Conta(kTributoB);
    Conta(u"999999999"_s); // outside the chart
    for (int s : {1, 2, 3})
        Saldo(kTributoA, s, u"A%1"_s.arg(s));
    Saldo(kTributoB, 1, u"B1"_s);
    const std::vector<In20Quadro::TContaLinha> contas = In20Quadro::Contas();
    ASSERT_EQ(contas.size(), 3u);
    EXPECT_EQ(contas[0].Descricao, u"Conta 215310011"_s);
    EXPECT_EQ(contas[2].Conta.AsString(u"Id_Conta"_s), u"999999999"_s);
    EXPECT_EQ(contas[2].Descricao, QString());
    EXPECT_EQ(In20Quadro::ContasVinculaveis().size(), 2);
    EXPECT_TRUE(In20Quadro::ContaJaExiste(kTributoA));
    EXPECT_FALSE(In20Quadro::ContaJaExiste(kTributoC));

    // The second row of A goes to B: each account is numbered again in list order.
    std::vector<TTributo_SaldoModel> saldos = In20Quadro::SaldosDoTrimestre();
    ASSERT_EQ(saldos.size(), 4u);
    saldos[1].SetValue(u"Id_Conta"_s, kTributoB);
    In20Quadro::Vincular(saldos);
    EXPECT_EQ(Saldos(),
              (QStringList{u"215310011/1 A1"_s, u"215310011/2 A3"_s, u"216320011/1 A2"_s, u"216320011/2 B1"_s}));

    In20Quadro::ExcluirConta(kTributoA);
    EXPECT_EQ(Saldos(), (QStringList{u"216320011/1 A2"_s, u"216320011/2 B1"_s}));
    EXPECT_EQ(db.count(u"select count(*) from tributo_conta where id_conta = '215310011'"_s), 0);
}

TEST_F(QuadroIN20, AmountsOfTheTrialBalance)
{
    db.exec(
        {u"insert into balancete (id_operadora, id_trimestre, id_conta, saldo_anterior, debito, credito, saldo_final) "
         "values ('123456', '202301', '215310011', 1000, 300, 15.5, 715.5)"_s});
    const auto s = In20Quadro::SaldosDoBalancete(kTributoA);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->Inicial, TKVCurrency::FromInteger(1000));
    EXPECT_EQ(s->Pago, TKVCurrency::FromInteger(300));
    EXPECT_EQ(s->Atualizacao, TKVCurrency::ParseDecimal(u"15.5"_s));
    EXPECT_EQ(s->Final, TKVCurrency::ParseDecimal(u"715.5"_s));
    EXPECT_FALSE(In20Quadro::SaldosDoBalancete(kTributoB).has_value());
}

} // namespace in20_quadro_test
