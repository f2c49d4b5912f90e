/*
 * Checks the Fluxo Caixa section in two comparisons: the net cash of the group lines against the
 * cash accounts of the balancete, and each line against the sum of its three months. The quarter
 * decides which accounts count as cash, 1211 and 1213 in the 2019 and 2021 cases and the whole
 * group 121 from 2022. Tests fill accounts and lines so that one comparison agrees while the other
 * is tried. Some change the data between two runs to show what tips the result.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_fluxo_caixa_test {

using namespace diops::test;
using namespace diops::test::validacao;

class CashFlowChecks : public ValidacaoTest {
protected:
    // The months default to zero, which the validation takes as not filled in when no line has
    // any. A test about something else must pass months that add up to valor, or it gets a warning
    // or a difference as well.
    void Linha(const char *identificador,
               const char *sequencia,
               const QString &descricao,
               const char *valor,
               const char *m1 = "0",
               const char *m2 = "0",
               const char *m3 = "0")
    {
        // Values are bound as parameters and not spliced into the SQL, so a description with an
        // apostrophe is stored as it stands.
        auto q = KVData::CreateQuery(QStringLiteral(
            "insert into fluxo_caixa (id_operadora, id_trimestre, id_identificador, id_sequencia, descricao, valor, "
            "valor_mes1, valor_mes2, valor_mes3) values (:o, :t, :i, :s, :d, :v, :m1, :m2, :m3)"));
        q->SetParam(QStringLiteral("o"), kOp);
        q->SetParam(QStringLiteral("t"), tri_);
        q->SetParam(QStringLiteral("i"), QString::fromLatin1(identificador));
        q->SetParam(QStringLiteral("s"), QString::fromLatin1(sequencia));
        q->SetParam(QStringLiteral("d"), descricao);
        q->SetParam(QStringLiteral("v"), QString::fromLatin1(valor));
        q->SetParam(QStringLiteral("m1"), QString::fromLatin1(m1));
        q->SetParam(QStringLiteral("m2"), QString::fromLatin1(m2));
        q->SetParam(QStringLiteral("m3"), QString::fromLatin1(m3));
        q->ExecSQL(QStringLiteral("gravar a linha do fluxo de caixa de teste"));
    }
    // Runs the complete validation again on each call, so a result reflects the rows present at
    // that moment.
    std::vector<Achado> Fluxo() { return DoQuadro(Validar(), QStringLiteral("Fluxo Caixa")); }
};

// The space at the end belongs to the message, and the comparison is exact.
const QString kAvisoMensal = QStringLiteral(
    "Não foi possível validar o Fluxo de Caixa Trimestral com os Fluxos de Caixas "
    "Mensais, pois os mensais não foram informados. ");

TEST_F(CashFlowChecks, UpToTwentyOneTheCashIs1211And1213Without1212)
{
    Trimestre(QStringLiteral("202104"));
    Conta(QStringLiteral("1211"), "0", "100");
    Conta(QStringLiteral("1212"), "0", "30");
    Conta(QStringLiteral("1213"), "10", "60");
    Linha("A", "A00", QStringLiteral("OPERACIONAIS"), "100", "100");
    Linha("B", "B00", QStringLiteral("INVESTIMENTO"), "50", "50");
    Linha("C", "C00", QStringLiteral("FINANCIAMENTO"), "0");
    // A detail line, which does not enter the net cash. Its 999 would break the total if the sum
    // took in more than the lines ending in 00.
    Linha("X", "A01", QStringLiteral("RECEBIMENTOS"), "999", "999");
    EXPECT_TRUE(Fluxo().empty());

    // The month is raised together with the total, so the line still equals its months and the
    // only finding is 151 against 150.
    db.exec({QStringLiteral("update fluxo_caixa set valor = 1, valor_mes1 = 1 where id_sequencia = 'C00'")});
    EXPECT_EQ(Fluxo(),
              (std::vector<Achado>{
                  {QStringLiteral("erro"),
                   QStringLiteral("Fluxo Caixa"),
                   Linhas({QStringLiteral("Caixa Liquido Informado no Quadro Fluxo Caixa diverge do Balancete:"),
                           QStringLiteral("Quadro Fluxo Caixa = 151,00 Balancete = 150,00. A fórmula é:"),
                           QStringLiteral("(Saldo Final 1211 - Saldo Inicial 1211) + (Saldo Final 1213 - Saldo "
                                          "Inicial 1213).  OBS: 1212 não entra.")})}}));
}

// With 1213 missing, 1211 alone gives 45 - 5 = 40 and matches the line.
TEST_F(CashFlowChecks, OneOfTheTwoCashAccountsIsEnoughAndNoneIsAnError)
{
    Trimestre(QStringLiteral("201903"));
    Conta(QStringLiteral("1211"), "5", "45");
    Linha("A", "A00", QStringLiteral("OPERACIONAIS"), "40", "40");
    EXPECT_TRUE(Fluxo().empty());

    db.exec({QStringLiteral("delete from balancete where id_conta = '1211'")});
    // Account 1212 moves by the same 40 that the line declares, yet it does not stand in for the
    // two missing accounts.
    Conta(QStringLiteral("1212"), "0", "40");
    EXPECT_EQ(Fluxo(),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Fluxo Caixa"),
                                    QStringLiteral("As contas 1211 e 1213 não constam no Balancete.")}}));
}

// Account 1211 moves by exactly the 10 of the line, but from 2022 on it no longer counts, so the
// missing 121 is reported.
TEST_F(CashFlowChecks, FromTwentyTwoTheCashIsGroup121)
{
    Trimestre(QStringLiteral("202201"));
    Conta(QStringLiteral("1211"), "0", "10");
    Linha("A", "A00", QStringLiteral("OPERACIONAIS"), "10", "10");
    EXPECT_EQ(Fluxo(),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Fluxo Caixa"),
                                    QStringLiteral("A conta 121 não consta no Balancete.")}}));

    // Once 121 exists the comparison takes place: 112.5 - 100 = 12.5 against 10 in the section.
    Conta(QStringLiteral("121"), "100", "112.5");
    EXPECT_EQ(Fluxo(),
              (std::vector<Achado>{
                  {QStringLiteral("erro"),
                   QStringLiteral("Fluxo Caixa"),
                   Linhas({QStringLiteral("Caixa Liquido Informado no Quadro Fluxo Caixa diverge do valor informado "
                                          "no Balancete:"),
                           QStringLiteral("Quadro Fluxo Caixa = 10,00"),
                           QStringLiteral("Balancete = 12,50"),
                           QStringLiteral("A fórmula  é:(Saldo Final 121 - Saldo Inicial 121)"),
                           QStringLiteral("Observação: A partir de 2022 a RN 528 passou a contemplar TODAS as contas "
                                          "do disponível para conferencia da variação liquida de caixa.")})}}));
}

// Three months of 3.33 make 9.99, one cent short of 10, and that is reported. The second line
// shows that months may cancel out: 5 - 5 + 0 equals its zero total. Account 121 moves by 10, so
// the cash comparison stays quiet. The apostrophe in the description comes out doubled in the
// message.
TEST_F(CashFlowChecks, EachLineMustBeTheSumOfItsMonths)
{
    Trimestre(QStringLiteral("202302"));
    Conta(QStringLiteral("121"), "0", "10");
    Linha("A", "A00", QStringLiteral("CAIXA D'ÁGUA"), "10", "3.33", "3.33", "3.33");
    Linha("B", "B00", QStringLiteral("INVESTIMENTO"), "0", "5", "-5", "0");
    EXPECT_EQ(Fluxo(),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Fluxo Caixa"),
                                    Linhas({QStringLiteral("Divergência Fluxo Caixa Mensal x Trimestral: 'CAIXA "
                                                           "D''ÁGUA'"),
                                            QStringLiteral("Fluxo Caixa Mensais = 9,99"),
                                            QStringLiteral("Fluxo Caixa Trimestral = 10,00")})}}));
}

// With every month at zero, comparing lines would report 10 and 25 against 0. One warning takes
// the place of both. The net cash still agrees with account 121, because the A01 line is a detail
// and only the 10 counts.
TEST_F(CashFlowChecks, MonthsNotFilledGiveOneWarningAndNoLineComparison)
{
    Trimestre(QStringLiteral("202302"));
    Conta(QStringLiteral("121"), "0", "10");
    Linha("A", "A00", QStringLiteral("OPERACIONAIS"), "10");
    Linha("B", "A01", QStringLiteral("RECEBIMENTOS"), "25");
    EXPECT_EQ(Fluxo(), (std::vector<Achado>{{QStringLiteral("aviso"), QStringLiteral("Fluxo Caixa"), kAvisoMensal}}));
}

} // namespace valida_fluxo_caixa_test
