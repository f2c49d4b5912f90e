/*
 * Checks the findings of the financial validation that concern the trial balance. Tests write
 * accounts with an initial and a final balance for the current quarter, and sometimes for the
 * previous one or a chart of accounts, then run the validation and pick findings by the start of
 * their message or by section. Picking is needed because a few accounts break many rules at once.
 * Several rules hold only for certain quarters, so tests often run the same accounts on both sides
 * of such a limit. The last fixture covers the change from the 2008 to the 2009 chart, which needs
 * a correspondence table handed to the validator.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace valida_financeiro_balancete_test {

using namespace diops::test;
using namespace diops::test::validacao;

const QString kBal = QStringLiteral("Balancete");
// Between an account and its balance in the chart-change warnings.
const QString kEspacos = QString(18, QLatin1Char(' '));

using TrialBalanceChecks = ValidacaoTest;

TEST_F(TrialBalanceChecks, AMissingGroupIsOneError)
{
    Conta(QStringLiteral("1"), "0", "10");
    Conta(QStringLiteral("2"), "0", "10");
    Conta(QStringLiteral("4"), "0", "10");
    // The opening quote belongs to the prefix: without it, a warning about accounts with a zero
    // balance, which begins with the same two words, could slip into the list.
    EXPECT_EQ(ComInicio(Validar(), QStringLiteral("A conta \"")),
              (std::vector<Achado>{
                  {QStringLiteral("erro"), kBal, QStringLiteral("A conta \"3\" Receitas, não foi encontrada.")}}));
}

// The errors come in the order of the account codes, so the first names group 1 and the last group
// 4.
TEST_F(TrialBalanceChecks, AnEmptyTrialBalanceMissesTheFourGroups)
{
    const auto achados = ComInicio(Validar(), QStringLiteral("A conta \""));
    ASSERT_EQ(achados.size(), 4u);
    EXPECT_EQ(achados[0].erro, QStringLiteral("A conta \"1\" Ativo, não foi encontrada."));
    EXPECT_EQ(achados[3].erro, QStringLiteral("A conta \"4\" Despesas, não foi encontrada."));
}

TEST_F(TrialBalanceChecks, AnAccountWithoutAnyAmountIsAWarning)
{
    Conta(QStringLiteral("211"), "0", "0", QString(), "0", "0", QStringLiteral("PROVISOES"));
    // Both balances are 0, but the 15 and 15 show that the account moved during the quarter, so it
    // is not warned about.
    Conta(QStringLiteral("212"), "0", "0", QString(), "15", "15");
    // Null amounts are treated like 0, so this account is reported just as 211 is.
    Conta(QStringLiteral("213"), nullptr, nullptr, QString(), nullptr, nullptr, QStringLiteral("VAZIA"));
    EXPECT_EQ(
        ComInicio(Validar(), QStringLiteral("A conta está com Saldo 0")),
        (std::vector<Achado>{{QStringLiteral("aviso"),
                              kBal,
                              Linhas({QStringLiteral("A conta está com Saldo 0, verifique se o Saldo está correto."),
                                      QStringLiteral("Conta: 211  PROVISOES")})},
                             {QStringLiteral("aviso"),
                              kBal,
                              Linhas({QStringLiteral("A conta está com Saldo 0, verifique se o Saldo está correto."),
                                      QStringLiteral("Conta: 213  VAZIA")})}}));
}

// 100 = 90 + 10 would satisfy the equation used in other quarters. The fourth quarter asks for
// more, namely 1 = 2, and 100 against 90 breaks that.
TEST_F(TrialBalanceChecks, TheFourthQuarterRequiresAssetsEqualToLiabilities)
{
    Trimestre(QStringLiteral("202304"));
    Conta(QStringLiteral("1"), "0", "100");
    Conta(QStringLiteral("2"), "0", "90");
    Conta(QStringLiteral("3"), "0", "10");
    const auto achados = Validar();
    EXPECT_EQ(ComInicio(achados, QStringLiteral("O saldo Final do Ativo")),
              (std::vector<Achado>{
                  {QStringLiteral("erro"),
                   kBal,
                   Linhas({QStringLiteral("O saldo Final do Ativo deve ser igual ao Saldo Final do Passivo no 4T."),
                           QStringLiteral("Saldo Final Ativo : 100,00"),
                           QStringLiteral("Saldo Final Passivo:90,00")})}}));
    EXPECT_TRUE(ComInicio(achados, QStringLiteral("A validação do Balancete")).empty());
}

TEST_F(TrialBalanceChecks, OtherQuartersEvaluateTheEquationOnly)
{
    struct Caso {
        const char *tri;
        const char *r4;
        size_t erros;
    };
    // 100 = 90 + 30 - 15 - 5 holds; with 4 = 16 it does not.
    for (const Caso &c : {Caso{"202302", "15", 0}, Caso{"202303", "16", 1}}) {
        Trimestre(QString::fromLatin1(c.tri));
        Conta(QStringLiteral("1"), "0", "100");
        Conta(QStringLiteral("2"), "0", "90");
        Conta(QStringLiteral("3"), "0", "30");
        Conta(QStringLiteral("4"), "0", c.r4);
        Conta(QStringLiteral("61"), "0", "5");
        const auto achados = Validar();
        // Assets of 100 against liabilities of 90 would be an error in a fourth quarter, and must
        // not be one here.
        EXPECT_TRUE(ComInicio(achados, QStringLiteral("O saldo Final do Ativo")).empty());
        const auto eq = ComInicio(achados, QStringLiteral("A validação do Balancete"));
        ASSERT_EQ(eq.size(), c.erros) << c.tri;
        if (c.erros) {
            // The right side is 90 + 30 - 16 - 5 = 99, one less than the assets.
            EXPECT_EQ(eq[0].erro,
                      Linhas({QStringLiteral("A validação do Balancete não está correta (1 = 2 + 3 - 4 - 61)."),
                              QStringLiteral("Total Ativo : 100,00"),
                              QStringLiteral("Passivo + Receita - Despesa - Resultado: 99,00")}));
        }
    }
}

// Group 1 is absent, so its message is expected twice, not once as in a plain missing group. The
// equation is still evaluated and fails: with absent accounts taken as 0, it compares 0 with 90.
TEST_F(TrialBalanceChecks, AMissingAssetAccountIsReportedBeforeTheEquation)
{
    Trimestre(QStringLiteral("202302"));
    Conta(QStringLiteral("2"), "0", "90");
    const auto achados = Validar();
    ASSERT_EQ(ComInicio(achados, QStringLiteral("A conta \"1\" Ativo")).size(), 2u);
    EXPECT_EQ(ComInicio(achados, QStringLiteral("A validação do Balancete")).size(), 1u);
}

// Zero already fails, since the balance must be above it. Account 31 is negative too but is not
// reported, because the rule looks at the one-digit accounts and not at those below them.
TEST_F(TrialBalanceChecks, GroupsThreeAndFourMustEndAboveZero)
{
    Conta(QStringLiteral("3"), "0", "0");
    Conta(QStringLiteral("4"), "0", "-1");
    Conta(QStringLiteral("31"), "0", "-1");
    const auto achados = ComInicio(Validar(), QStringLiteral("As contas 3,4"));
    ASSERT_EQ(achados.size(), 2u);
    EXPECT_EQ(achados[0].erro,
              Linhas({QStringLiteral("As contas 3,4 devem ter Saldo Final maior que 0"), QStringLiteral("Conta: 3")}));
    EXPECT_EQ(achados[1].erro,
              Linhas({QStringLiteral("As contas 3,4 devem ter Saldo Final maior que 0"), QStringLiteral("Conta: 4")}));
}

// The beginning of each finding's message with the key of the row it is about.
std::vector<std::pair<QString, QString>> InicioEChave(TZQTBValidaErro &t, const QStringList &inicios)
{
    std::vector<std::pair<QString, QString>> out;
    // The findings are read through the cursor of the validator's own dataset, because the key is
    // needed next to the message. First() rewinds it, so an earlier reading does not matter.
    TKVMemTable &d = t.Dataset();
    for (d.First(); !d.Eof(); d.Next()) {
        const QString erro = d.FieldByName(QStringLiteral("Erro")).toString();
        // Findings that match no prefix are dropped, and one that matched several would be added
        // once for each.
        for (const QString &inicio : inicios)
            if (erro.startsWith(inicio))
                out.emplace_back(inicio, d.FieldByName(QStringLiteral("Chave")).toString());
    }
    return out;
}

// Account 3 has no amounts and also ends at 0, so it is reported under two rules with the same
// key. Account 4 ends at -1, which is an amount, so only the positive-balance rule names it. The
// equation fails with 90 + 0 + 1 = 91 against 100. It and the missing previous quarter concern the
// whole trial balance and carry an empty key.
TEST_F(TrialBalanceChecks, FindingsAboutOneAccountCarryItsCodeAndTotalsNone)
{
    Conta(QStringLiteral("1"), "0", "100");
    Conta(QStringLiteral("2"), "0", "90");
    Conta(QStringLiteral("211"), "0", "0", QString(), "0", "0");
    Conta(QStringLiteral("3"), "0", "0");
    Conta(QStringLiteral("4"), "0", "-1");
    // The returned list is not used: the findings stay in the validator's dataset, which is read
    // below.
    Validar();
    const QString semMovimento = QStringLiteral("A conta está com Saldo 0");
    const QString positivas = QStringLiteral("As contas 3,4");
    const QString equacao = QStringLiteral("A validação do Balancete");
    const QString semAnterior = QStringLiteral("Não foi possível comparar Saldo Anterior");
    auto achados = InicioEChave(validador->ZQTBValidaErro(), {semMovimento, positivas, equacao, semAnterior});
    // Sorting makes the comparison independent of the order in which the rules run. The expected
    // list must therefore be written in sorted order, by message start and then by key.
    std::sort(achados.begin(), achados.end());
    EXPECT_EQ(achados,
              (std::vector<std::pair<QString, QString>>{{semMovimento, QStringLiteral("211")},
                                                        {semMovimento, QStringLiteral("3")},
                                                        {equacao, QString()},
                                                        {positivas, QStringLiteral("3")},
                                                        {positivas, QStringLiteral("4")},
                                                        {semAnterior, QString()}}));
}

TEST_F(TrialBalanceChecks, AResultOfZeroIsAWarningInEveryQuarter)
{
    for (const char *tri : {"201504", "202402"}) {
        Trimestre(QString::fromLatin1(tri));
        // The result is made of movements, final minus initial. An account that stays at 10
        // contributes 0, although its balance is not 0.
        Conta(QStringLiteral("3"), "10", "10");
        const auto achados = Validar();
        EXPECT_EQ(DoQuadro(achados, QStringLiteral("Resultado do Período")),
                  (std::vector<Achado>{
                      {QStringLiteral("aviso"),
                       QStringLiteral("Resultado do Período"),
                       Linhas({QStringLiteral("O Resultado do período (3 - 4 - 61) tem que ser diferente de 0."),
                               QStringLiteral("Calculado: 0,00")})}}))
            << tri;
    }
}

// The movements give (50 - 10) - (20 - 5) - (1 - 0) = 24, one less than the 25 entered. The same
// figures pass unreported in 201601, the first quarter after the limit.
TEST_F(TrialBalanceChecks, TheInformedResultIsComparedUpTo201504)
{
    struct Caso {
        const char *tri;
        size_t erros;
    };
    for (const Caso &c : {Caso{"201504", 1}, Caso{"201601", 0}}) {
        Trimestre(QString::fromLatin1(c.tri));
        Conta(QStringLiteral("3"), "10", "50");
        Conta(QStringLiteral("4"), "5", "20");
        Conta(QStringLiteral("61"), "0", "1");
        db.exec({QStringLiteral("insert into lucro_prejuizo (id_operadora, id_trimestre, id_identificador, valor) "
                                "values ('%1', '%2', 'RESULTADO_PERIODO', 25)")
                     .arg(kOp, QString::fromLatin1(c.tri))});
        const auto achados = DoQuadro(Validar(), QStringLiteral("Lucros ou Prejuízos"));
        ASSERT_EQ(achados.size(), c.erros) << c.tri;
        if (c.erros) {
            EXPECT_EQ(
                achados[0].erro,
                Linhas({QStringLiteral("O Resultado do período Informado diverge do Calculado."),
                        QStringLiteral("Informado: 25,00"),
                        QStringLiteral("Calculado: 24,00"),
                        QStringLiteral("A fórmula é: 3 - 4 - 61 (Saldo Final - Saldo Inicial, para cada grupo)")}));
        }
    }
}

// A single cent between 10.00 and 10.01 is enough for an error, so no tolerance applies. The final
// balances are equal.
TEST_F(TrialBalanceChecks, MemorandumAccountsAreComparedExactly)
{
    Conta(QStringLiteral("19"), "10.00", "20.00");
    Conta(QStringLiteral("29"), "10.01", "20.00");
    EXPECT_EQ(
        ComInicio(Validar(), QStringLiteral("O Saldo Inicial da Conta Compensação")),
        (std::vector<Achado>{
            {QStringLiteral("erro"),
             kBal,
             Linhas({QStringLiteral(
                         "O Saldo Inicial da Conta Compensação Ativo (19) deve ser igual ao da Conta Passivo (29)."),
                     QStringLiteral("Saldo Inicial (19): 10,00"),
                     QStringLiteral("Saldo Inicial (29): 10,01")})}}));
}

// Account 29 is absent, and that must not be read as a balance of 0 differing from 10.
TEST_F(TrialBalanceChecks, OnlyOneMemorandumAccountComparesNothing)
{
    Conta(QStringLiteral("19"), "10", "20");
    EXPECT_TRUE(ComInicio(Validar(), QStringLiteral("O Saldo Inicial da Conta Compensação")).empty());
}

// Accounts of the group must end in 0 in this one quarter: 461519000 passes, while the codes
// ending in 1 and 2 fail. The same three accounts are accepted in 201004.
TEST_F(TrialBalanceChecks, TheNinthDigitOfGroup46151In201001Only)
{
    for (const char *tri : {"201001", "201004"}) {
        Trimestre(QString::fromLatin1(tri));
        Conta(QStringLiteral("461519001"), "0", "1");
        Conta(QStringLiteral("461519000"), "0", "1");
        Conta(QStringLiteral("461511112"), "0", "1");
        const auto achados = DoQuadro(Validar(), QStringLiteral("Grupo 46151900"));
        if (QString::fromLatin1(tri) == QLatin1String("201004")) {
            EXPECT_TRUE(achados.empty());
            continue;
        }
        ASSERT_EQ(achados.size(), 1u);
        // The codes are listed in ascending order, not in the order of insertion, and each is
        // followed by a blank, so the text ends with one.
        EXPECT_TRUE(achados[0].erro.endsWith(QStringLiteral("\r\nContas com Erro: 461511112 461519001 ")))
            << achados[0].erro.toStdString();
    }
}

// A wrong sign in the initial balance is a warning, in the final balance an error. The chart lines
// below give a code and the sign expected for it.
TEST_F(TrialBalanceChecks, SignsAgainstTheChart)
{
    Trimestre(QStringLiteral("202302"));
    Plano({QStringLiteral("12;+"),
           QStringLiteral("251;-"),
           QStringLiteral("31111111;-"),
           QStringLiteral("311111110;-"),
           QStringLiteral("411111110;+"),
           QStringLiteral("461511110;+")});
    // Only the initial balance of -1 contradicts the plus sign. The final 5 agrees, so 12 appears
    // in the first list alone.
    Conta(QStringLiteral("12"), "-1", "5", QString(), "0", "0", QStringLiteral("ATIVO"));
    // Both balances are positive where minus is expected, so 251 gets a warning and an error. Its
    // texts carry an additional sentence about negative equity.
    Conta(QStringLiteral("251"), "2", "3", QString(), "0", "0", QStringLiteral("PATRIMONIO"));
    // Nine-digit result accounts against the account of their first eight digits and 0.
    Conta(QStringLiteral("311111111"), "0", "7");
    // A balance of 0 has no sign and contradicts neither plus nor minus.
    Conta(QStringLiteral("311111110"), "0", "0");
    Conta(QStringLiteral("411111112"), "0", "-3");
    // The chart holds 461511110 with a plus sign, yet -3 is not reported in this quarter, because
    // group 4615 is left out from 200901 on.
    Conta(QStringLiteral("461511111"), "0", "-3");
    // Its first eight digits and a 0 give 411112220, which the chart does not contain, so there is
    // no sign to compare with.
    Conta(QStringLiteral("411112221"), "0", "-3");
    const auto achados = Validar();
    EXPECT_EQ(
        ComInicio(achados, QStringLiteral("O Saldo Inicial da Conta ")),
        (std::vector<Achado>{
            {QStringLiteral("aviso"),
             kBal,
             Linhas({QStringLiteral("O Saldo Inicial da Conta 12 (ATIVO) "),
                     QStringLiteral("deveria ser \"+\",  está divergente. A ANS poderá validar isto futuramente."),
                     QStringLiteral("Valor Balancete = -1,00")})},
            {QStringLiteral("aviso"),
             kBal,
             Linhas(
                 {QStringLiteral("O Saldo Inicial da Conta 251 (PATRIMONIO) "),
                  QStringLiteral("deveria ser \"-\",  está divergente. A ANS poderá validar isto futuramente."),
                  QStringLiteral(
                      "Observar se a empresa não encontra-se com Patrimônio Liquído negativo ou Prejuízos Acumulados"),
                  QStringLiteral("Valor Balancete = 2,00")})}}));
    EXPECT_EQ(
        ComInicio(achados, QStringLiteral("O Saldo Final da Conta ")),
        (std::vector<Achado>{
            {QStringLiteral("erro"),
             kBal,
             Linhas(
                 {QStringLiteral("O Saldo Final da Conta 251 (PATRIMONIO) "),
                  QStringLiteral("que deveria ser obrigatoriamente \"-\",  está divergente."),
                  QStringLiteral(
                      "Observar se a empresa não encontra-se com Patrimônio Liquído negativo ou Prejuízos Acumulados"),
                  QStringLiteral("Valor Balancete = 3,00")})},
            {QStringLiteral("erro"),
             kBal,
             Linhas({QStringLiteral("O Saldo Final da Conta 311111111 (PLANO 311111110) "),
                     QStringLiteral("que deveria ser obrigatoriamente \"-\",  está divergente."),
                     QStringLiteral("Valor Balancete = 7,00")})},
            {QStringLiteral("erro"),
             kBal,
             Linhas({QStringLiteral("O Saldo Final da Conta 411111112 (PLANO 411111110) "),
                     QStringLiteral("que deveria ser obrigatoriamente \"+\",  está divergente."),
                     QStringLiteral("Valor Balancete = -3,00")})}}));
}

// 200804 is the last quarter in which the group is checked, so the account and balance that pass
// unreported in 202302 give one error here.
TEST_F(TrialBalanceChecks, Group4615IsCheckedAgainstTheChartBefore200901Only)
{
    Trimestre(QStringLiteral("200804"));
    Plano({QStringLiteral("461511110;+")});
    Conta(QStringLiteral("461511111"), "0", "-3");
    EXPECT_EQ(ComInicio(Validar(), QStringLiteral("O Saldo Final da Conta 461511111")).size(), 1u);
}

TEST_F(TrialBalanceChecks, SubLevelsOfResultAccounts)
{
    Trimestre(QStringLiteral("201204"));
    // This account has entries below it with 10, 11 and 13 digits, the complete set, and is not
    // reported.
    Conta(QStringLiteral("311111111"), "0", "1");
    Conta(QStringLiteral("3111111111"), "0", "1");
    Conta(QStringLiteral("31111111111"), "0", "1");
    Conta(QStringLiteral("3111111111100"), "0", "1");
    Conta(QStringLiteral("411111111"), "0", "1");
    // Only the 10-digit level exists below 411111111, so the message names 11 and 13 as missing.
    Conta(QStringLiteral("4111111111"), "0", "1");
    // Nothing exists below this account, so all three levels are named.
    Conta(QStringLiteral("412111111"), "0", "1");
    // This account has no lower levels either, but it is not expected in the list, so the rule
    // does not reach it.
    Conta(QStringLiteral("314111111"), "0", "1");
    const auto achados = ComInicio(Validar(), QStringLiteral("A Conta não possui"));
    EXPECT_EQ(achados,
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    kBal,
                                    Linhas({QStringLiteral("A Conta não possui nível superior de 11 e 13 digítos"),
                                            QStringLiteral("Conta: 411111111")})},
                                   {QStringLiteral("erro"),
                                    kBal,
                                    Linhas({QStringLiteral("A Conta não possui nível superior de 10, 11 e 13 digítos"),
                                            QStringLiteral("Conta: 412111111")})}}));
}

// The number of digits is read from a variable of the application object, so it has to be set
// before the validation runs. Account 412111111 would otherwise be reported for its missing
// levels, as in the test before.
TEST_F(TrialBalanceChecks, AFourDigitTrialBalanceHasNoSubLevelCheck)
{
    Trimestre(QStringLiteral("201204"));
    TKVApplication::GetInstance()->SetVar(QStringLiteral("digito_balancete"), QStringLiteral("4"));
    Conta(QStringLiteral("412111111"), "0", "1");
    EXPECT_TRUE(ComInicio(Validar(), QStringLiteral("A Conta não possui")).empty());
}

// Account 1 opens at 11 after closing at 10 and is an error, while account 2 matches. Account 21
// opens at 5 without existing in 201104. In these quarters that is not reported, since comparing
// single accounts across different charts would mean nothing.
TEST_F(TrialBalanceChecks, TheChartChangeQuartersWarnAndCompareOnlyTheGroupTotals)
{
    Trimestre(QStringLiteral("201201"));
    Conta(QStringLiteral("1"), "0", "10", QStringLiteral("201104"));
    Conta(QStringLiteral("2"), "0", "10", QStringLiteral("201104"));
    Conta(QStringLiteral("1"), "11", "10");
    Conta(QStringLiteral("2"), "10", "10");
    Conta(QStringLiteral("21"), "5", "10");
    const auto achados = Validar();
    EXPECT_EQ(ComInicio(achados, QStringLiteral("O Saldo Anterior não será comparado")),
              (std::vector<Achado>{
                  {QStringLiteral("aviso"),
                   kBal,
                   QStringLiteral("O Saldo Anterior não será comparado automaticamente devido as mudanças da "
                                  "RN-290. Somente totais do Grupo 1 e 2.")}}));
    EXPECT_EQ(ComInicio(achados, QStringLiteral("O saldo Inicial da conta ")),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    kBal,
                                    Linhas({QStringLiteral("O saldo Inicial da conta \"1\" diverge do Saldo Anterior"),
                                            QStringLiteral("Inicial = 11,00"),
                                            QStringLiteral("Anterior  = 10,00")})}}));
    EXPECT_TRUE(ComInicio(achados, QStringLiteral("Conta com Saldo Inicial")).empty());
}

// Account 41 closed at 3 and opens at 10, so an ordinary comparison would report a difference. In
// a first quarter it must instead open at 0, and the single finding expected says so. Account 61
// opens at 0 and passes, whatever its final balance.
TEST_F(TrialBalanceChecks, TheFirstQuarterRuleReplacesThePreviousQuarterComparison)
{
    Trimestre(QStringLiteral("202401"));
    Conta(QStringLiteral("1"), "0", "1", QStringLiteral("202304"));
    Conta(QStringLiteral("41"), "3", "3", QStringLiteral("202304"));
    Conta(QStringLiteral("41"), "10", "10");
    Conta(QStringLiteral("61"), "0", "10");
    const auto achados = Validar();
    EXPECT_EQ(ComInicio(achados, QStringLiteral("O saldo Inicial da conta ")),
              (std::vector<Achado>{
                  {QStringLiteral("erro"),
                   kBal,
                   Linhas({QStringLiteral("O saldo Inicial da conta \"41\" é maior que 0."),
                           QStringLiteral("Para o 1o Trimestre, as contas do grupo 3, 4, 6 e 7 devem ser 0."),
                           QStringLiteral("Saldo Inicial = 10,00")})}}));
}

TEST_F(TrialBalanceChecks, AccountsMissingFromThePreviousQuarter)
{
    // One row in 201801 is enough for a previous trial balance to exist, so the accounts can be
    // looked up in it.
    Conta(QStringLiteral("1"), "0", "1", QStringLiteral("201801"));
    // Missing from the previous quarter but opening at 0, so there is nothing to explain and no
    // error. Account 22 opens at 5 and is reported.
    Conta(QStringLiteral("21"), "0", "1");
    Conta(QStringLiteral("22"), "5", "1", QString(), "0", "0", QStringLiteral("NOVA"));
    EXPECT_EQ(ComInicio(Validar(), QStringLiteral("Conta com Saldo Inicial")),
              (std::vector<Achado>{
                  {QStringLiteral("erro"),
                   kBal,
                   Linhas({QStringLiteral("Conta com Saldo Inicial \"5,00\" porém não existe no Trimestre Anterior."),
                           QStringLiteral("Conta = 22"),
                           QStringLiteral("Descrição = NOVA")})}}));
}

// The same account 22 opening at 5 is no error here: with no previous trial balance at all, one
// general warning takes the place of the errors for single accounts.
TEST_F(TrialBalanceChecks, WithoutAPreviousTrialBalanceOnlyTheWarning)
{
    Conta(QStringLiteral("22"), "5", "1");
    const auto achados = Validar();
    EXPECT_EQ(ComInicio(achados, QStringLiteral("Não foi possível comparar Saldo Anterior")).size(), 1u);
    EXPECT_TRUE(ComInicio(achados, QStringLiteral("Conta com Saldo Inicial")).empty());
}

TEST_F(TrialBalanceChecks, GroupSevenMustStayZero)
{
    // The initial balance is 0, so the final cent alone breaks the rule. The message states both
    // balances in any case.
    Conta(QStringLiteral("7"), "0", "0.01");
    EXPECT_EQ(ComInicio(Validar(), QStringLiteral("Os saldos Anterior e Final do Grupo 7")),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    kBal,
                                    Linhas({QStringLiteral("Os saldos Anterior e Final do Grupo 7 devem ser sempre 0."),
                                            QStringLiteral("Anterior = 0,00"),
                                            QStringLiteral("Final = 0,01")})}}));
}

// Sets up the first quarter of 2009 with closing balances of 200804 under the old codes and one
// opening balance under a new code. The old closing balance must equal the opening balance of the
// account it is mapped to.
class In09xIn24 : public ValidacaoTest {
protected:
    void SetUp() override
    {
        Trimestre(QStringLiteral("200901"));
        Conta(QStringLiteral("13"), "0", "100.00", QStringLiteral("200804"));
        Conta(QStringLiteral("15"), "0", "40.00", QStringLiteral("200804"));
        Conta(QStringLiteral("16"), "0", "1.00", QStringLiteral("200804"));
        Conta(QStringLiteral("31"), "0", "9.00", QStringLiteral("200804"));
        // The table maps 13 to 131, and 100.00 on both sides makes this the pair that agrees.
        Conta(QStringLiteral("131"), "100.00", "0");
    }
    std::vector<Achado> validarComCorrespondencia()
    {
        // A fresh validator takes the place of the fixture's own, so findings of an earlier run
        // cannot carry over. It takes ownership of the correspondence table, which must be set
        // before Validar() runs.
        validador = std::make_unique<TValidaFinanceiro>();
        // Each entry pairs an old code with a new one. 15 leads to 132, which has no balance in
        // the fixture, and 16 is left out on purpose so that it lacks a counterpart.
        validador->SetCorrespondenciaIN09xIN24(std::make_unique<TTBIN09xIN24>(
            QStringList{QStringLiteral("13;131"), QStringLiteral("15;132"), QStringLiteral("291119000;29111")}));
        validador->Validar();
        return DoQuadro(Achados(validador->ZQTBValidaErro()), QStringLiteral("IN-09 x IN-24"));
    }
};

// Account 13 agrees with 131 and stays silent. 15 closed at 40,00 but 132 does not exist, so its
// code is left blank in the message and its balance is given as 0,00. 16 has no mapping and is
// named in a warning. 31 has none either, yet it is not expected here. Differing balances are
// listed before missing mappings.
TEST_F(In09xIn24, EqualBalancesPassAndMissingOnesAreWarned)
{
    const auto achados = validarComCorrespondencia();
    const QString avisoFalta = Linhas(
        {QStringLiteral("A Conta \"16\" da IN-09 não possui uma correlação na tabela De-Para IN-24."),
         QStringLiteral("O arquivo XML poderá ser gerado e enviado, porém a ANS pode entender como erro."),
         QStringLiteral("Estamos aguardando uma definição por parte da ANS.")});
    const QString avisoSaldo = Linhas(
        {QStringLiteral("O Saldo Inicial da Conta na IN-24 não confere com o Saldo Final da Conta na IN-09."),
         QString(),
         QStringLiteral("IN-09 2008/04. Conta: 15") + kEspacos + QStringLiteral("Saldo: 40,00"),
         QStringLiteral("IN-24 2009/01. Conta: ") + kEspacos + QStringLiteral("Saldo: 0,00")});
    EXPECT_EQ(achados,
              (std::vector<Achado>{{QStringLiteral("aviso"), QStringLiteral("IN-09 x IN-24"), avisoSaldo},
                                   {QStringLiteral("aviso"), QStringLiteral("IN-09 x IN-24"), avisoFalta}}));
}

TEST_F(In09xIn24, ACentOffIsWarned)
{
    // 131 now opens at 99.99 against a closing balance of 100.00, so it joins the warning that 15
    // already causes. That makes two, with the pair of 13 first.
    db.exec({QStringLiteral("update balancete set saldo_anterior = 99.99 where id_conta = '131'")});
    const auto achados = ComInicio(validarComCorrespondencia(), QStringLiteral("O Saldo Inicial da Conta na IN-24"));
    ASSERT_EQ(achados.size(), 2u);
    EXPECT_TRUE(achados[0].erro.contains(QStringLiteral("IN-24 2009/01. Conta: 131") + kEspacos +
                                         QStringLiteral("Saldo: 99,99")));
}

TEST_F(In09xIn24, WithoutTheCorrespondenceOneWarningSaysSo)
{
    // The plain Validar() hands over no table, so one warning about the whole section replaces the
    // findings for single accounts.
    const auto achados = DoQuadro(Validar(), QStringLiteral("IN-09 x IN-24"));
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].tipo, QStringLiteral("aviso"));
    EXPECT_TRUE(achados[0].erro.startsWith(QStringLiteral("A tabela De-Para IN-09 x IN-24 não está disponível")));
}

TEST_F(In09xIn24, OtherQuartersAndAMissing200804AddNothing)
{
    // Without the old closing balances there is nothing to compare, even though the quarter and
    // the table are right.
    db.exec({QStringLiteral("delete from balancete where id_trimestre = '200804'")});
    EXPECT_TRUE(validarComCorrespondencia().empty());
    // The reverse case: a previous trial balance exists in 200901, but the quarter is no longer
    // the one in which the charts changed.
    Trimestre(QStringLiteral("200902"));
    Conta(QStringLiteral("13"), "0", "5", QStringLiteral("200901"));
    EXPECT_TRUE(validarComCorrespondencia().empty());
}

} // namespace valida_financeiro_balancete_test
