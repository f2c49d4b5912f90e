/*
 * Checks the findings that the validation reports for the care coverage section. A test first
 * picks a quarter with Trimestre, because the row helpers write under the quarter held in tri_. It
 * then stores section rows through Linha and trial balance amounts through Conta, runs the
 * validation through Cobertura and compares what comes back. Messages are compared as literal
 * text, so wording, spacing and the decimal comma are part of what the tests fix.
 */
#include "validation/financial/valida_financeiro.h"

#include "financial/coverage/cobertura_assistencial_quadro.h"
#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_cobertura_test {

using namespace diops::test;
using namespace diops::test::validacao;

// Rows go straight into the database by SQL, under operator kOp and the current quarter, and
// Cobertura runs the full validation but keeps just the findings of this section. Trimestre has to
// run before Linha and Segmentacao, since both read tri_.
class CoverageChecks : public ValidacaoTest {
protected:
    void Linha(const char *conta,
               const char *tipo,
               const char *tt,
               const char *ou = "0",
               const char *cc = "0",
               const char *rc = "0")
    {
        // The account fills %3 twice, as id_conta and inside the description, which is why
        // expected messages read "41111101 - EVENTOS 41111101". Amounts are placed unquoted, so
        // they must be SQL numbers with a decimal point, such as 500.01.
        db.exec({QStringLiteral(
                     "insert into Cobert_Assist (id_operadora, id_trimestre, id_conta, tipo, descricao, TotalTT, "
                     "TotalOU, TotalCC, TotalRC) values ('%1', '%2', '%3', '%4', 'EVENTOS %3', %5, %6, %7, %8)")
                     .arg(kOp,
                          tri_,
                          QString::fromLatin1(conta),
                          QString::fromLatin1(tipo),
                          QString::fromLatin1(tt),
                          QString::fromLatin1(ou),
                          QString::fromLatin1(cc),
                          QString::fromLatin1(rc))});
    }
    void Segmentacao(const char *s)
    {
        // An update changes nothing when no operator row exists for the quarter, so the quarter
        // has to be set up beforehand.
        db.exec({QStringLiteral(
                     "update operadora set id_segmentacao = '%1' where id_operadora = '%2' and id_trimestre = '%3'")
                     .arg(QString::fromLatin1(s), kOp, tri_)});
    }
    std::vector<Achado> Cobertura() { return DoQuadro(Validar(), QStringLiteral("Cobertura Assistencial")); }
};

// The row of account 41111101 is met by 41111111 and 41111121, which differ from it in the seventh
// digit: 300 + 200 = 500.
TEST_F(CoverageChecks, EventAccountsOf2016To2018WithTheirSeventhDigitVariants)
{
    Trimestre(QStringLiteral("201702"));
    Linha("41111101", "1", "500");
    Conta(QStringLiteral("41111111"), "0", "300");
    Conta(QStringLiteral("41111121"), "0", "200");
    // This account differs in the fourth digit and must stay out in 2017; counted, it would make
    // the balance 501 and break the match.
    Conta(QStringLiteral("41121121"), "0", "1");
    EXPECT_TRUE(Cobertura().empty());
    // One cent is enough for an error, so the comparison has no tolerance. The update needs no
    // filter because the table holds a single row here.
    db.exec({QStringLiteral("update Cobert_Assist set TotalTT = 500.01")});
    EXPECT_EQ(Cobertura(),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Cobertura Assistencial"),
                                    Linhas({QStringLiteral("O saldo da conta \"41111101 - EVENTOS 41111101\" "
                                                           "diverge do Balancete"),
                                            QStringLiteral("Quadro = 500,01"),
                                            QStringLiteral("Balancete  = 500,00")})}}));
}

// From 2019 the fourth digit varies as well as the seventh: 41121151 and 41191101 both count for
// row 41111101, giving 5 + 1 = 6. Fourth digit 8 is left out, or the 1000 on 41181101 would show
// up as a difference.
TEST_F(CoverageChecks, From2019EveryRowAgainstItsEightyCodes)
{
    Trimestre(QStringLiteral("201902"));
    Linha("41111101", "1", "6");
    Linha("41111202", "2", "0");
    Conta(QStringLiteral("41121151"), "0", "5");
    Conta(QStringLiteral("41191101"), "0", "1");
    Conta(QStringLiteral("41181101"), "0", "1000");
    EXPECT_TRUE(Cobertura().empty());
    // This amount belongs to row 41111202, which holds 0, so that row alone fails while the first
    // one still balances.
    Conta(QStringLiteral("41171292"), "0", "2");
    const auto achados = Cobertura();
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_TRUE(achados[0].erro.startsWith(QStringLiteral("O saldo da conta \"41111202 - EVENTOS 41111202\" diverge")));
}

// Both rows add to the total of other forms of payment, 7 + 1 = 8, while the balance gives 2 + 5 =
// 7 through the seventh digit variants of 41111109. The first row's own total of 7 matches, so the
// sum is the one finding.
TEST_F(CoverageChecks, OtherFormsOfPaymentIn2016)
{
    Trimestre(QStringLiteral("201601"));
    Linha("41111109", "9", "7", "7");
    Linha("41111102", "2", "0", "1");
    Conta(QStringLiteral("41111109"), "0", "2");
    Conta(QStringLiteral("41111159"), "0", "5");
    const auto achados = Cobertura();
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].erro,
              Linhas({QStringLiteral("O Total de outras formas de pagamentos  diverge da conta 41111109 do "
                                     "Balancete"),
                      QStringLiteral("Total outras formas de pagamento = 8,00"),
                      QStringLiteral("Balancete  = 7,00")}));
}

TEST_F(CoverageChecks, TheThirtyPercentWarningOfDentalOperators)
{
    struct Caso {
        const char *trimestre;
        const char *segmentacao;
        const char *rc;
        const char *ou;
        const char *percentual; // null: no warning
    };
    // The percentage is ou divided by rc, and 30 itself already warns while 29.99 does not.
    // Quarter and segment count together: SOT passes in 201603 but warns in 201604, whereas " st
    // ", with blanks and in lower case, already warns in 201602. Two negative amounts give a
    // positive 40,00; a zero rc gives INF if ou is not zero, and no warning if both are zero.
    const Caso casos[] = {
        {"201603", "SOT", "100", "40", nullptr},
        {"201604", "SOT", "100", "40", "40,00"},
        {"201602", " st ", "100", "30", "30,00"},
        {"201701", "SOT", "100", "29.99", nullptr},
        {"201801", "SOT", "1.10", "0.33", "30,00"}, // exactly 30%, which binary division put below
        {"201802", "SOT", "-100", "-40", "40,00"},
        {"201803", "SOT", "3", "1", "33,33"},
        {"201702", "SOT", "0", "0", nullptr},
        {"201703", "SOT", "0", "1", "INF"},
        {"201704", "MH", "100", "40", nullptr},
    };
    // Rows are not deleted between cases, so every case needs a quarter of its own.
    for (const Caso &c : casos) {
        Trimestre(QString::fromLatin1(c.trimestre));
        Segmentacao(c.segmentacao);
        Linha("41111201", "1", "0", c.ou, "0", c.rc);
        const auto avisos = ComInicio(Cobertura(),
                                      QStringLiteral("O Total de outras formas de pagamentos deve ser menor"));
        // The assertion has to stop the test on a wrong count, because avisos[0] is read right
        // after it.
        ASSERT_EQ(avisos.size(), c.percentual ? 1u : 0u) << c.trimestre;
        if (c.percentual) {
            EXPECT_EQ(avisos[0].tipo, QStringLiteral("aviso"));
            EXPECT_TRUE(avisos[0].erro.endsWith(QStringLiteral("\r\nPercentual: ") + QString::fromLatin1(c.percentual)))
                << avisos[0].erro.toStdString();
        }
    }
}

// Ceded amounts are compared with 311711 accounts whose seventh digit varies: 2 + 1 = 3. Digit 8
// in that place is excluded, which keeps the 100 on 31171181 out of the sum.
TEST_F(CoverageChecks, TheCededCoResponsibilityOfEachRowFrom2019)
{
    Trimestre(QStringLiteral("201904"));
    Linha("41111101", "1", "0", "0", "3");
    Conta(QStringLiteral("31171131"), "0", "2");
    Conta(QStringLiteral("31171191"), "0", "1");
    Conta(QStringLiteral("31171181"), "0", "100");
    EXPECT_TRUE(Cobertura().empty());
    db.exec({QStringLiteral("update Cobert_Assist set TotalCC = 4")});
    EXPECT_EQ(Cobertura(),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Cobertura Assistencial"),
                                    Linhas({QStringLiteral("O saldo da conta \"41111101 - EVENTOS 41111101\", "
                                                           "PARA CORRESPONSABILIDADE CEDIDA, diverge do Balancete"),
                                            QStringLiteral("Quadro = 4,00"),
                                            QStringLiteral("Balancete  = 3,00")})}}));
}

TEST_F(CoverageChecks, AFindingAboutOneRowNamesItsTypeAndAccount)
{
    Trimestre(QStringLiteral("201702"));
    Linha("41111101", "H", "500.01");
    Conta(QStringLiteral("41111111"), "0", "500");
    const std::vector<Achado> achados = DoQuadro(ValidarComChaves(), QStringLiteral("Cobertura Assistencial"));
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].chave,
              CoberturaAssistencialQuadro::ChaveLinha(QStringLiteral("H"), QStringLiteral("41111101")));
    // Reading the key back shows that ChaveLinha and LerChave agree on the format, so both have to
    // change together.
    const CoberturaAssistencialQuadro::TChaveLinha lida = CoberturaAssistencialQuadro::LerChave(achados[0].chave);
    EXPECT_EQ(lida.Tipo, QStringLiteral("H"));
    EXPECT_EQ(lida.Conta, QStringLiteral("41111101"));
}

} // namespace valida_cobertura_test
