// The checks of the PESL movement against small synthetic trial balances, their
// messages, and the check of a list of quarters.
#include "framework/data/kv_windows_alert_list.h"
#include "framework/period/competencia.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"
#include "tests/support/test_pesl.h"

namespace mov_pesl_lancamento_bll_test {

using namespace diops::test;

using namespace diops::test::balancete;
using namespace diops::test::pesl;
using namespace Qt::StringLiterals;

namespace {

const QString kQuebra = u"\r\n"_s;

// Builds the tail shared by the mismatch messages: a blank line, then the movement total and the
// trial balance total, in that order. Both come in as already formatted text with a decimal comma,
// such as "600,00", so the tests also pin the number format.
QString totais(const char *pesl, const char *balancete)
{
    return kQuebra + kQuebra + u"Movimentação PESL: "_s + QString::fromUtf8(pesl) +
           u"      Movimentação Balancete: "_s + QString::fromUtf8(balancete);
}

// Settings for medical pre-established pricing. The flag decides whether co-participation is added
// to the other recoveries, and only that test turns it on.
TMovPESLParametrizacaoModel medicoPre(bool outrasRecCop = false)
{
    TMovPESLParametrizacaoModel m;
    m.Cobertura = u"MH"_s;
    m.Modalidade = u"PRE"_s;
    m.Plano = 1;
    m.OutrasRecCop = outrasRecCop;
    return m;
}

// Quarter 2016/03 (months 201607 to 201609) of the 2016 layout, with accounts of table A.
class PeslChecagem : public BalanceteTest {
protected:
    // Leaves the new notices in agreement, so each test starts from a known match and breaks one
    // side. The movement gives 100 + 200 + 300 = 600. The accounts give 250 - 0 plus 450 - 100,
    // also 600. Rows that must be ignored carry amounts of their own, so one that slips in shifts
    // a total and shows in the message.
    void SetUp() override
    {
        BalanceteTest::SetUp();
        SetCurrent(kOp, kQ);
        InsertOperadora(kOp, kQ);
        InsertOperadora(kOp, u"201602"_s);
        // New notices: 100 + 200 + 300 in the three months; the month before does not count.
        lancar(kLancamento, kOp, u"201607"_s, u"NOVOS_AVISOS_MES"_s, "100");
        lancar(kLancamento, kOp, u"201608"_s, u"NOVOS_AVISOS_MES_5"_s, "200");
        lancar(kLancamento, kOp, u"201609"_s, u"NOVOS_AVISOS_MES_13"_s, "300");
        lancar(kLancamento, kOp, u"201606"_s, u"NOVOS_AVISOS_MES"_s, "1000");
        // Read by the write-off check, not by the new notices. It stands against the 77 of account
        // 411111012, so that check disagrees until a test changes the account.
        lancar(kLancamento, kOp, u"201609"_s, u"BAIXA_GLOSA_MES"_s, "5");
        // Same month and identifier as a counted row but another operator, so a sum that forgets
        // the operator gives 601.
        lancar(kLancamento, u"999999"_s, u"201609"_s, u"NOVOS_AVISOS_MES"_s, "1");
        // Event accounts of medical pre-established pricing: an account and a 7th-digit variant.
        inserir(kOp, kQ, u"411111011"_s, "0", "0", "0", "250");
        // The first amount is the opening balance and the last the final one. This account adds
        // 350, not 450, which catches a check that sums final balances alone.
        inserir(kOp, kQ, u"411111111"_s, "100", "0", "0", "450");
        // Not selected: glosa, dental, SUS-marked (plan 1), another quarter.
        inserir(kOp, kQ, u"411111012"_s, "0", "0", "0", "77");
        inserir(kOp, kQ, u"411121011"_s, "0", "0", "0", "88");
        inserir(kOp, kQ, u"411111071"_s, "0", "0", "0", "99");
        inserir(kOp, u"201602"_s, u"411111021"_s, "0", "0", "0", "1");
    }
    inline static const QString kQ = u"201603"_s;
    TMovPESLLancamentoBLL bll;
};

} // namespace

// Pins the tolerance at zero: a difference of 0.01 already fails. With 450.01 the accounts give
// 250 + 350.01 = 600.01 against 600.
TEST_F(PeslChecagem, NewNoticesAgreeOnlyToTheCent)
{
    struct Caso {
        const char *saldoFinal;
        bool concorda;
        QString mensagem;
    };
    const QList<Caso> casos = {
        // clang-format off
        {"450", true, QString()},
        {"450.01", false,
         u"O total da soma dos novos avisos de eventos reconhecidos (33 - 46) nos meses do trimestre 2016/03\r\n"
         "estão divergentes da movimentação trimestral das  contas do balancete (Saldo Final menos Saldo Inicial)"_s +
             totais("600,00", "600,01")},
        // clang-format on
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.saldoFinal);
        db.exec({u"update balancete set saldo_final = %1 where id_conta = '411111111'"_s.arg(
            QString::fromLatin1(caso.saldoFinal))});
        // Starts with old text so that the agreeing case proves the check empties the message and
        // does not just leave it alone.
        QString mensagem = u"ANTERIOR"_s;
        // The quarter is passed with a slash here and as plain digits in the other tests of single
        // checks, so both forms must work.
        EXPECT_EQ(bll.ValidarNovosAvisos(u"2016/03"_s, mensagem, medicoPre()), caso.concorda);
        EXPECT_EQ(mensagem, caso.mensagem);
    }
}

TEST_F(PeslChecagem, GlosaAndOtherRecoveriesHaveTheirOwnCodesAccountsAndWords)
{
    QString mensagem;
    EXPECT_FALSE(bll.ValidarBaixaPorGlosa(kQ, mensagem, medicoPre()));
    EXPECT_EQ(mensagem,
              u"O total da soma de baixas por glosa de eventos reconhecidos (47 - 60) nos meses do trimestre "
              "2016/03\r\nestão divergentes da movimentação trimestral das contas do balancete (Saldo Final "
              "menos Saldo Inicial)"_s +
                  totais("5,00", "77,00"));
    // With the account at 5 both sides agree. The message still holds the earlier failure text, so
    // finding it empty shows that it was cleared.
    db.exec({u"update balancete set saldo_final = 5 where id_conta = '411111012'"_s});
    EXPECT_TRUE(bll.ValidarBaixaPorGlosa(kQ, mensagem, medicoPre()));
    EXPECT_TRUE(mensagem.isEmpty());
}

// The expected total is 50 + (40 - 10) = 80 with the setting on and 50 with it off.
TEST_F(PeslChecagem, CoParticipationCountsOnlyWhenTheSettingIsOn)
{
    // Other recoveries 50 and co-participation 30 in the trial balance.
    inserir(kOp, kQ, u"411111019"_s, "0", "0", "0", "50");
    inserir(kOp, kQ, u"411111013"_s, "10", "0", "0", "40");
    struct Caso {
        const char *nome;
        const char *pesl;
        bool outrasRecCop;
        bool concorda;
        QString mensagem;
    };
    // The setting changes the wording as well as the sum, so a text and a total from different
    // branches would be caught.
    const QString comCop =
        u"O total da soma de outras recuperações de eventos  + Coparticipação (65 - 78) reconhecidos "
        "nos meses do trimestre 2016/03\r\nestão divergentes da movimentação trimestral das contas "
        "do balancete (Saldo Final menos Saldo Inicial)"_s;
    const QString semCop = u"O total da soma de outras recuperações de eventos (65 - 78) reconhecidos nos meses do "
                           "trimestre 2016/03\r\nestão divergentes da movimentação trimestral das contas do balancete "
                           "(Saldo Final menos Saldo Inicial)"_s;
    // Both movement totals are tried under both settings. The 80 that agrees with co-participation
    // in is the 80 that fails with it out, so the outcome can come only from the setting.
    const QList<Caso> casos = {
        {"co-participation in", "80", true, true, QString()},
        {"co-participation in, movement short", "50", true, false, comCop + totais("50,00", "80,00")},
        {"co-participation out", "80", false, false, semCop + totais("80,00", "50,00")},
        {"co-participation out, movement of the other recoveries only", "50", false, true, QString()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Clears the movement of the case before. Without this the amounts would add up across
        // cases, for example 80 + 50 in the second.
        db.exec({u"delete from MovPESLLancamento where Identificador starting with 'OUTROS'"_s});
        lancar(kLancamento, kOp, u"201609"_s, u"OUTROS_OCCORIDO_MES_13"_s, caso.pesl);
        QString mensagem;
        EXPECT_EQ(bll.ValidarOutrasRecEventos(kQ, mensagem, medicoPre(caso.outrasRecCop)), caso.concorda);
        EXPECT_EQ(mensagem, caso.mensagem);
    }
}

// Both account sets are stored in both quarters, so the sums can differ only through the accounts
// the check picks for the quarter.
TEST_F(PeslChecagem, PeonaAccountsChangeIn2019)
{
    for (const QString &q : {u"201804"_s, u"201901"_s}) {
        InsertOperadora(kOp, q);
        // Before 2019: 211119041 ... (sum 1000); from 2019: 211111041 ... (sum 100).
        const char *antigos[] = {"211119041", "211129041", "231119041", "231129041"};
        const char *novos[] = {"211111041", "211121041", "231111041", "231121041"};
        // The four amounts run 100, 200, 300, 400 for the old set and 10, 20, 30, 40 for the new.
        // The totals of 1000 and 100 cannot be confused, and a missing account changes either of
        // them.
        for (int i = 0; i < 4; ++i) {
            inserir(
                kOp, q, QString::fromLatin1(antigos[i]), "0", "0", "0", QByteArray::number(100 * (i + 1)).constData());
            inserir(kOp, q, QString::fromLatin1(novos[i]), "0", "0", "0", QByteArray::number(10 * (i + 1)).constData());
        }
    }
    struct Caso {
        QString trimestre, mes;
        const char *peona;
        bool concorda;
    };
    const QList<Caso> casos = {
        {u"201804"_s, u"201812"_s, "1000", true},
        {u"201804"_s, u"201812"_s, "100", false},
        {u"201901"_s, u"201903"_s, "100", true},
        {u"201901"_s, u"201903"_s, "1000", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.trimestre.toStdString() + " " + caso.peona);
        SetCurrent(kOp, caso.trimestre);
        // Two cases share each quarter, so the value of the case before has to go before a new one
        // is stored.
        db.exec({u"delete from MovEventoIndenizavel"_s});
        lancar(kIndenizavel, kOp, caso.mes, u"PEONA"_s, caso.peona);
        // The month before the last does not count.
        lancar(kIndenizavel, kOp, TCompetenciaMensal::GetAnterior(caso.mes), u"PEONA"_s, "7");
        QString mensagem;
        EXPECT_EQ(bll.ValidarPeona(caso.trimestre, mensagem), caso.concorda);
        EXPECT_EQ(mensagem.isEmpty(), caso.concorda);
    }
    QString mensagem;
    // Uses what the last case left behind: current quarter 201901 and a PEONA of 1000 in 201903.
    // Reordering the cases changes the figures expected below. The outcome itself was checked in
    // the loop, so only the text matters here.
    bll.ValidarPeona(u"201901"_s, mensagem);
    EXPECT_EQ(mensagem,
              u"O total da soma de PEONA (79) no mês de \"2019/Mar\" está divergente do saldo final de PEONA "
              "das contas do balancete"_s +
                  totais("1.000,00", "100,00"));
}

TEST_F(PeslChecagem, FinalBalanceIsCheckedOnlyBefore2017)
{
    SetCurrent(kOp, u"201604"_s);
    InsertOperadora(kOp, u"201604"_s);
    InsertOperadora(kOp, u"201701"_s);
    // Equals the two accounts below, 1000 + 234.56. The check takes the balance of the quarter's
    // last month, December for 201604.
    lancar(kLancamento, kOp, u"201612"_s, u"SL_PSL"_s, "1234.56");
    lancar(kLancamento, kOp, u"201703"_s, u"SL_PSL"_s, "999");
    inserir(kOp, u"201604"_s, u"21111903"_s, "0", "0", "0", "1000");
    inserir(kOp, u"201604"_s, u"23112903"_s, "0", "0", "0", "234.56");
    // The 9-digit account under it is not one of the four.
    inserir(kOp, u"201604"_s, u"211119031"_s, "0", "0", "0", "5");
    QString mensagem = u"ANTERIOR"_s;
    EXPECT_TRUE(bll.ValidarSaldoFinal(u"201604"_s, mensagem));
    EXPECT_TRUE(mensagem.isEmpty());

    // Lowers the accounts to 1234.55, one cent under the movement, which is enough to fail.
    db.exec({u"update balancete set saldo_final = 234.55 where id_conta = '23112903'"_s});
    EXPECT_FALSE(bll.ValidarSaldoFinal(u"201604"_s, mensagem));
    EXPECT_EQ(mensagem,
              u"O total do \"Saldo Final PESL (62) - Pós e Pré \" no mês de \"2016/Dez\" está divergente do "
              "saldo final das contas do balancete e PESL Outros Prestadores de Serviços Assistenciais"_s +
                  totais("1.234,56", "1.234,55"));

    mensagem = u"ANTERIOR"_s;
    // The current quarter is still 201604, whose totals now disagree, and 201703 holds 999 with no
    // accounts against it. A true answer therefore means that the quarter passed in makes the
    // check skip the comparison and clear the message.
    EXPECT_TRUE(bll.ValidarSaldoFinal(u"201701"_s, mensagem));
    EXPECT_TRUE(mensagem.isEmpty());
}

// Runs the whole set of checks over two quarters and pins the order of the alerts, their type and
// the movement they name.
TEST_F(PeslChecagem, AListOfQuartersGivesWarningsBefore201604AndErrorsFromIt)
{
    SetCurrent(kOp, u"201604"_s);
    InsertOperadora(kOp, u"201604"_s);
    // Post-established settings: the list checks pre-established accounts all the same.
    parametrizar(kOp, "POS", "MH", "N", "N", "N");
    // Zeroing the final balances and removing the write-off leaves that check at zero on both
    // sides, so it adds no alert. The new account below must be inserted after this update, or it
    // would be zeroed too.
    db.exec({u"update balancete set saldo_final = 0 where id_trimestre = '201603'"_s,
             u"delete from MovPESLLancamento where Identificador = 'BAIXA_GLOSA_MES'"_s});
    // Matches the 600 of new notices exactly. If the list followed the post-established settings,
    // quarter 201603 would agree and its first warning would be missing.
    inserir(kOp, kQ, u"411112031"_s, "0", "0", "0", "600");
    // No event accounts or final balances are stored for 201604, so the 20 and the 5 each cause a
    // mismatch.
    lancar(kLancamento, kOp, u"201612"_s, u"NOVOS_AVISOS_MES"_s, "20");
    lancar(kLancamento, kOp, u"201612"_s, u"SL_PSL"_s, "5");

    TKVAlertList alertas;
    // An empty list checks nothing, even though the stored data disagrees.
    TMovPESLLancamentoDAL().ValidarListaDeTrimestre(alertas, {});
    EXPECT_EQ(alertas.Count(), 0);

    TMovPESLLancamentoDAL().ValidarListaDeTrimestre(alertas, {u"201603"_s, u"201604"_s});
    const QString novos =
        u"O total da soma dos novos avisos de eventos reconhecidos (33 - 46) nos meses do trimestre "_s;
    const QString finalDe201604 = u"O total do \"Saldo Final PESL (62) - Pós e Pré \" no mês de \"2016/Dez\""_s;
    struct Esperado {
        TAlertType tipo;
        QString inicio;
    };
    // The final balance is the current quarter's at each listed quarter, with that quarter's type.
    const QList<Esperado> esperados = {{TAlertType::atWarning, novos + u"2016/03"_s},
                                       {TAlertType::atWarning, finalDe201604},
                                       {TAlertType::atError, novos + u"2016/04"_s},
                                       {TAlertType::atError, finalDe201604}};
    // Stops the test on a wrong count, since the loop indexes the expected list by alert position.
    ASSERT_EQ(alertas.Count(), esperados.size());
    for (int i = 0; i < alertas.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(alertas.At(i).AlertType, esperados[i].tipo);
        // Only the start is compared, enough to tell which check and which period raised the
        // alert. The full texts are pinned by the tests of the single checks.
        EXPECT_TRUE(alertas.At(i).Text.startsWith(esperados[i].inicio)) << alertas.At(i).Text.toStdString();
        EXPECT_EQ(alertas.At(i).Moviment, u"Movimentação PESL"_s);
    }
    EXPECT_EQ(alertas.GetWarningsCount(), 2);
    EXPECT_EQ(alertas.GetErrorsCount(), 2);
}

TEST_F(PeslChecagem, From2017TheAlertsNameTheIndemnifiableEvents)
{
    SetCurrent(kOp, u"201701"_s);
    InsertOperadora(kOp, u"201701"_s);
    // One PEONA with no accounts against it is the only amount stored for this quarter. The other
    // checks have nothing to disagree on, so exactly one alert is expected.
    lancar(kIndenizavel, kOp, u"201703"_s, u"PEONA"_s, "1");
    TKVAlertList alertas;
    // The list takes quarters written with a slash as well as the plain digits used in the test
    // above.
    TMovPESLLancamentoDAL().ValidarListaDeTrimestre(alertas, {u"2017/01"_s});
    ASSERT_EQ(alertas.Count(), 1);
    EXPECT_EQ(alertas.At(0).AlertType, TAlertType::atError);
    // The movement name follows the quarter: the same list call gives "Movimentação PESL" for the
    // 2016 quarters.
    EXPECT_EQ(alertas.At(0).Moviment, u"Mov. Eventos Indenizáveis"_s);
    EXPECT_TRUE(alertas.At(0).Text.startsWith(u"O total da soma de PEONA (79) no mês de \"2017/Mar\""_s));
}

} // namespace mov_pesl_lancamento_bll_test
