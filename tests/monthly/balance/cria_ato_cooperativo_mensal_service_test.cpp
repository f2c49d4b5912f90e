/*
 * Exercises two ways of adding cooperative act accounts to a month's trial balance: a bulk run
 * over whole groups and the inclusion of one account. Both form the new account by putting the act
 * digit in the seventh position of an existing code, and both bring the analytic accounts below it
 * along. The fixtures load their own chart first, build the month from it, and compare full row
 * lists to show that a refused or failed operation changes nothing.
 */
#include "monthly/balance/balancete_mensal_incluir_conta.h"
#include "monthly/balance/cria_ato_cooperativo_mensal_service.h"
#include "tests/support/test_mensal.h"

namespace cria_ato_cooperativo_mensal_service_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// A chart whose 8-digit account 31111101 has the five 9-digit accounts 311111011 to
// 311111015, and one account of group 414.
QStringList planoCooperativa()
{
    return {u"1"_s,
            u"11"_s,
            u"111111111"_s,
            u"3"_s,
            u"31"_s,
            u"311"_s,
            u"31111101"_s,
            u"311111011"_s,
            u"311111012"_s,
            u"311111013"_s,
            u"311111014"_s,
            u"311111015"_s,
            u"4"_s,
            u"414"_s,
            u"41411101"_s,
            u"414111011"_s};
}

// The chart has to be loaded before the period is created, because the period is filled from it.
// The modality is then set by a direct update to COOPM, one of the cooperative modalities.
class AtoCooperativo : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        balancete::carregarPlano(u"RN472"_s, balancete::plano(planoCooperativa()));
        CriarPeriodoComPlano();
        db.exec({u"update competencia_mensal set modalidade_id = 'COOPM'"_s});
    }
    // Groups, act digits and the zeroing flag are all set on a new service before Executar, so no
    // setting carries over from one run to the next.
    bool executar(bool zerar = false, bool todas = false)
    {
        TCriaAtoCooperativoMensalService s;
        for (const char *g :
             todas ? std::vector<const char *>{"3", "4", "6"} : std::vector<const char *>{"311", "411", "414"})
            s.AddGrupo(QString::fromLatin1(g));
        s.AddDigitos({u"1"_s, u"Ato Cooperativo Principal"_s});
        s.AddDigitos({u"2"_s, u"Ato Cooperativo Auxiliar"_s});
        s.AddDigitos({u"7"_s, u"Ato Não Cooperado"_s});
        s.ExcluiConta7Digito0 = zerar;
        return s.Executar(kId);
    }
    // Index 6 is the seventh digit. A chart account such as 31111101 has 0 there and is left out,
    // while 31111171 has 7 and is kept.
    QStringList contasAto(int tamanho)
    {
        QStringList out;
        for (const Linha &l : Linhas(kId))
            if (l.conta.size() == tamanho && l.conta.startsWith(u"311111"_s) &&
                QStringList{u"1"_s, u"2"_s, u"7"_s}.contains(l.conta.mid(6, 1)))
                out << l.conta;
        return out;
    }
};

TEST_F(AtoCooperativo, EachActDigitGetsTheAccountAndItsAnalytics)
{
    ASSERT_TRUE(executar());
    EXPECT_EQ(contasAto(8), (QStringList{u"31111111"_s, u"31111121"_s, u"31111171"_s}));
    // Three act digits times the five nine-digit accounts of the chart give 15.
    EXPECT_EQ(contasAto(9).size(), 15);
    EXPECT_EQ(Conta(kId, u"31111111"_s).descricao, u"CONTA DE TESTE 31111101 - Ato Cooperativo Principal"_s);
    // 311111015 becomes 311111715: just the seventh digit changes, and the act's text is appended
    // to the original description.
    EXPECT_EQ(Conta(kId, u"311111715"_s).descricao, u"CONTA DE TESTE 311111015 - Ato Não Cooperado"_s);
    // Group 414 had its act accounts too; the chart's own accounts stay.
    EXPECT_EQ(Conta(kId, u"41411171"_s).conta, u"41411171"_s);
    EXPECT_EQ(Conta(kId, u"311111013"_s).conta, u"311111013"_s);

    // A second run must find the act accounts already there and add no duplicates.
    const QList<Linha> primeira = Linhas(kId);
    ASSERT_TRUE(executar());
    EXPECT_EQ(Linhas(kId), primeira);
}

TEST_F(AtoCooperativo, KeepingBalancesOrZeroingThem)
{
    Gravar(kId, u"311111012"_s, "40", "0", "0", "40");
    ASSERT_TRUE(executar());
    EXPECT_EQ(Conta(kId, u"311111012"_s).saldoFinal, V("40"));
    EXPECT_EQ(Conta(kId, u"3"_s).saldoFinal, V("40"));

    // With the flag set, the accounts whose seventh digit is 0 are removed and their balance of 40
    // goes with them, so account 3 falls to 0. Conta gives an empty row for an account that is
    // gone.
    ASSERT_TRUE(executar(true));
    EXPECT_EQ(Conta(kId, u"311111012"_s).conta, QString());
    EXPECT_EQ(Conta(kId, u"31111101"_s).conta, QString());
    EXPECT_EQ(Conta(kId, u"3"_s).saldoFinal, V("0"));
    EXPECT_EQ(contasAto(9).size(), 15);
}

TEST_F(AtoCooperativo, AFailureLeavesTheTrialBalanceAsItWas)
{
    Gravar(kId, u"311111012"_s, "40", "0", "0", "40");
    const QList<Linha> antes = Linhas(kId);
    // Inserts are refused while the run is also asked to remove accounts, so equal rows afterwards
    // mean that neither half of the work was kept.
    RecusarEscrita(db, u"balancete_mensal"_s, u"INSERT"_s);
    try {
        executar(true);
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            u"Ocorreu um erro durante a criação das contas de Atos Cooperativos. \r\n"_s));
    }
    EXPECT_EQ(Linhas(kId), antes);
}

class IncluirConta : public AtoCooperativo {
protected:
    // Splits the code around its seventh digit: 31111101 gives 311111 and the last digit 1, and
    // with act digit 1 the new account is 31111111. The result is empty on success and otherwise
    // holds the reason for the refusal.
    QString
    incluir(const QString &conta, const QString &digito, const QString &descricao = u"Ato Cooperativo Principal"_s)
    {
        TBalanceteMensalContaIncluida c{
            conta.left(6), digito, conta.mid(7, 1), u"CONTA DE TESTE "_s + conta, conta, {}};
        return TBalanceteMensalIncluirConta(kId).Incluir(c, descricao);
    }
};

TEST_F(IncluirConta, TheAccountComesWithTheChartsAnalytics)
{
    const QList<Linha> antes = Linhas(kId);
    EXPECT_EQ(incluir(u"31111101"_s, u"1"_s), QString());
    // Six new rows: the eight-digit account and its five nine-digit ones.
    EXPECT_EQ(Linhas(kId).size(), antes.size() + 6);
    EXPECT_EQ(Conta(kId, u"31111111"_s).descricao, u"CONTA DE TESTE 31111101 - Ato Cooperativo Principal"_s);
    for (const char *c : {"311111111", "311111112", "311111113", "311111114", "311111115"})
        EXPECT_EQ(Conta(kId, QString::fromLatin1(c)).saldoFinal, V("0")) << c;
    EXPECT_EQ(Conta(kId, u"311111113"_s).descricao, u"CONTA DE TESTE 311111013 - Ato Cooperativo Principal"_s);
}

TEST_F(IncluirConta, RefusalsWriteNothing)
{
    const QList<Linha> antes = Linhas(kId);
    const struct {
        const char *conta;
        const char *digito;
        const char *descricao;
        // A description of blanks counts as missing. Digit 0 rebuilds 31111101 itself, which
        // already exists, and 31111201 has no counterpart in the chart.
        QString esperado;
    } casos[] = {
        {"31111101", "", "X", u"Informe o 7 dígito."_s},
        {"31111101", "1", "  ", u"Não foi informada a descrição."_s},
        {"41411101", "1", "X", u"O grupo \"414\" não permite contas Analíticas de 13 Digítos."_s},
        {"31111101", "0", "X", u"A Conta \"31111101\" já existe no Balancete."_s},
        {"31111201", "1", "X", u"A conta não existe no Plano de Contas Padrão da ANS ! 31111201"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(
            incluir(QString::fromLatin1(c.conta), QString::fromLatin1(c.digito), QString::fromLatin1(c.descricao)),
            c.esperado)
            << c.conta << " " << c.digito;
    EXPECT_EQ(Linhas(kId), antes);
}

TEST_F(IncluirConta, AFailingInsertLeavesNoHalfAccount)
{
    // The second 9-digit account already exists: the unique index refuses it.
    Gravar(kId, u"311111112"_s, "0");
    const QList<Linha> antes = Linhas(kId);
    // Unlike the refusals above, which come back as text, a database error is thrown, and the rows
    // must then match those from before the call.
    EXPECT_THROW(incluir(u"31111101"_s, u"1"_s), std::exception);
    EXPECT_EQ(Linhas(kId), antes);
}

} // namespace cria_ato_cooperativo_mensal_service_test
