/*
 * Checks the findings of the two CRC sections, investment funds and credits and debits, which are
 * validated from the first quarter of 2021. Rows go into the section tables and matching balances
 * into the trial balance, then the validation runs and its findings are cut down to those
 * sections. Most amounts are chosen to agree with each other, so that the one rule under test is
 * what produces a finding.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_crc_test {

using namespace diops::test;
using namespace diops::test::validacao;

// Both empty-section warnings end with this text. It starts with its own line break, so it can be
// appended directly to the sentence before it.
const QString kNota = QStringLiteral(
    "\r\nPreenchimento obrigatório somente para operadoras que optaram pela antecipação do "
    "\r\nCapital Baseado em Risco até 2022 e obrigatório para todas as operadoras a partir de 2023");

class CrcChecks : public ValidacaoTest {
protected:
    // The five values are pasted unquoted and map in order to VL_CAMPO1 to VL_CAMPO5.
    void Fundos(const char *c1, const char *c2, const char *c3, const char *c4, const char *c5)
    {
        db.exec(
            {QStringLiteral(
                 "insert into FUNDOS_INVESTIMENTOS_CRC (FUNDOS_INVESTIMENTOS_CRC_ID, ID_OPERADORA, ID_TRIMESTRE, "
                 "VL_CAMPO1, VL_CAMPO2, VL_CAMPO3, VL_CAMPO4, VL_CAMPO5) values (%1, '%2', '%3', %4, %5, %6, %7, %8)")
                 .arg(QString::number(++id_),
                      kOp,
                      tri_,
                      QString::fromLatin1(c1),
                      QString::fromLatin1(c2),
                      QString::fromLatin1(c3),
                      QString::fromLatin1(c4),
                      QString::fromLatin1(c5))});
    }
    // Several rows may share one quarter as long as ans differs, which lets a test check totals
    // over rows. Fields 4 to 7 are not written.
    void Creditos(const char *ans, const char *c2, const char *c3, const char *c8, const char *c9, const char *c10)
    {
        db.exec(
            {QStringLiteral("insert into CREDITOS_DEBITOS_CRC (CREDITOS_DEBITOS_CRC_ID, ID_OPERADORA, ID_TRIMESTRE, "
                            "REGISTRO_ANS, VL_CAMPO2, VL_CAMPO3, VL_CAMPO8, VL_CAMPO9, VL_CAMPO10) values "
                            "(%1, '%2', '%3', '%4', %5, %6, %7, %8, %9)")
                 .arg(QString::number(++id_),
                      kOp,
                      tri_,
                      QString::fromLatin1(ans),
                      QString::fromLatin1(c2),
                      QString::fromLatin1(c3),
                      QString::fromLatin1(c8),
                      QString::fromLatin1(c9),
                      QString::fromLatin1(c10))});
    }
    // Matching on the contained letters gathers both sections into one list in the order found,
    // and also takes in the section name ending in CRCC that the empty-section warning carries.
    std::vector<Achado> Crc()
    {
        std::vector<Achado> out;
        for (const Achado &a : Validar())
            if (a.quadro.contains(QStringLiteral("CRC")))
                out.push_back(a);
        return out;
    }
    // Shared by both tables, so an id is not reused within a test but the ids of one table may
    // have gaps.
    int id_ = 0;
};

// The row would break two rules if it were checked: 150 is no percentage, and field 5 is 1 while
// fields 1 and 3 add up to 0. 202004 is the last quarter before the checks begin.
TEST_F(CrcChecks, BeforeTheFirstQuarterOf2021NothingIsChecked)
{
    Trimestre(QStringLiteral("202004"));
    Fundos("0", "150", "0", "0", "1");
    EXPECT_TRUE(Crc().empty());
}

TEST_F(CrcChecks, EmptySectionsAreWarnedWithTheNote)
{
    Trimestre(QStringLiteral("202101"));
    // A funds row made up of zeros still counts as not filled, just like the credits and debits
    // section, which has no row here.
    Fundos("0", "0", "0", "0", "0");
    EXPECT_EQ(Crc(),
              (std::vector<Achado>{
                  // clang-format off
                         {QStringLiteral("aviso"), QStringLiteral("Créditos e Débitos CRCC"),
                          QStringLiteral("O quadro Créditos e Débitos CRC não foi preenchido. ") + kNota},
                         {QStringLiteral("aviso"), QStringLiteral("Fundos Investimentos CRC"),
                          QStringLiteral("O quadro Fundos Investimentos CRC não foi preenchido.") + kNota},
                  // clang-format on
              }));
}

TEST_F(CrcChecks, ThePercentagesMustLieBetween0And100)
{
    struct Caso {
        const char *campo2;
        const char *campo4;
        QStringList erros;
    };
    // The bounds themselves are allowed: 100 passes in field 2 and 0 passes in both fields, while
    // 100.01 and -1 fail.
    const Caso casos[] = {
        // clang-format off
        {"100", "0", {}},
        {"100.01",
         "0",
         {QStringLiteral("O valor do CAMPO2 deve estar entre 0 e 100, pois trata-se de um percentual.\r\n"
                         "Valor no Quadro: 100,01")}},
        {"-1",
         "0",
         {QStringLiteral("O valor do CAMPO2 deve estar entre 0 e 100, pois trata-se de um percentual.\r\n"
                         "Valor no Quadro: -1,00")}},
        {"0",
         "101",
         {QStringLiteral("O valor do CAMPO4 deve estar entre 0 e 100, pois trata-se de um percentual.\r\n"
                         "Valor no Quadro: 101,00")}},
        // clang-format on
    };
    int n = 0;
    for (const Caso &c : casos) {
        // Every case gets a quarter of its own, 202201 to 202204, so its rows do not mix with
        // those of the case before. A fifth case would give 202205, which is no quarter.
        Trimestre(QStringLiteral("2022%1").arg(++n, 2, 10, QLatin1Char('0')));
        // 10 + 5 = 15 satisfies the sum rule, and the first and last of the twelve accounts hold
        // 7.5 + 7.5 = 15. Only the percentage errors can remain.
        Fundos("10", c.campo2, "5", c.campo4, "15");
        for (const char *conta : {"12211902", "13123901"})
            Conta(QString::fromLatin1(conta), "0", "7.5");
        QStringList erros;
        for (const Achado &a : DoQuadro(Crc(), QStringLiteral("Fundos Investimentos CRC")))
            erros << a.erro;
        EXPECT_EQ(erros, c.erros) << c.campo2 << " " << c.campo4;
    }
}

// Field 5 is 16 while fields 1 and 3 give 10 + 5 = 15, so the sum rule fails. The accounts rule
// fails too, because 122119021 is not one of the twelve codes: matched by prefix, its 1 would lift
// the balance to 16 and hide the error.
TEST_F(CrcChecks, Field5IsTheSumOfFields1And3AndOfTheTwelveAccounts)
{
    Trimestre(QStringLiteral("202101"));
    Fundos("10", "50", "5", "50", "16");
    Conta(QStringLiteral("12211902"), "0", "15");
    Conta(QStringLiteral("122119021"), "0", "1");
    const auto achados = DoQuadro(Crc(), QStringLiteral("Fundos Investimentos CRC"));
    EXPECT_EQ(
        achados,
        (std::vector<Achado>{
            // clang-format off
            {QStringLiteral("erro"), QStringLiteral("Fundos Investimentos CRC"),
             Linhas({QStringLiteral("O valor do CAMPO5 deve coincidir com a soma dos valores do CAMPO1 e CAMPO3."),
                     QStringLiteral("Valor CAMPO5: 16,00"), QStringLiteral("Valor CAMPO1 + CAMPO3: 15,00")})},
            {QStringLiteral("erro"), QStringLiteral("Fundos Investimentos CRC"),
             Linhas(
                 {QStringLiteral("O valor do CAMPO5 deve ser o mesmo do total nas contas contábeis 12211902, 12212902, "
                                 "12213901, 12221902, 12222902, 12223901, 13111902, 13112902, 13113901, 13121902, "
                                 "13122902, 13123901"),
                  QStringLiteral("Valor no quadro: 16,00"), QStringLiteral("Valor no Balancete: 15,00")})},
            // clang-format on
        }));
}

TEST_F(CrcChecks, CreditsAndDebitsSumEveryRowOfTheQuarterAgainstTheirAccounts)
{
    Trimestre(QStringLiteral("202103"));
    // 1 = 1 + 0 and the account balance of 1 keep the funds section free of findings.
    Fundos("1", "0", "0", "0", "1");
    Conta(QStringLiteral("12211902"), "0", "1");
    // The two rows total 50 in field 2 and 100 in field 3, so neither row alone would match its
    // accounts.
    Creditos("111111", "30", "60", "5", "2", "1");
    Creditos("222222", "20", "40", "0", "0", "0");
    Conta(QStringLiteral("1234"), "0", "50");
    // Field 3 is compared with a sum of accounts, here 99.99 + 0.01 = 100.
    Conta(QStringLiteral("12410902"), "0", "99.99");
    Conta(QStringLiteral("12419902"), "0", "0.01");
    // One cent more than the 5 of field 8, which makes this the single finding expected.
    Conta(QStringLiteral("2135"), "0", "5.01");
    Conta(QStringLiteral("211111033"), "0", "1");
    Conta(QStringLiteral("231122033"), "0", "1");
    Conta(QStringLiteral("214889082"), "0", "1");
    EXPECT_EQ(
        Crc(),
        (std::vector<Achado>{
            {QStringLiteral("erro"),
             QStringLiteral("Créditos e Débitos CRC"),
             Linhas({QStringLiteral("O Total dos valores dos Débitos do CAMPO8 deve ser o mesmo Total agregado das "
                                    "contas Contábeis 2135"),
                     QStringLiteral("Valor no quadro: 5,00"),
                     QStringLiteral("Valor no Balancete: 5,01")})},
        }));
    // Another operator's rows of the quarter count for nothing.
    db.exec({QStringLiteral("update CREDITOS_DEBITOS_CRC set VL_CAMPO3 = 0 where REGISTRO_ANS = '222222'")});
    // The other operator gets the same quarter and a row with the same REGISTRO_ANS, so only its
    // operator id sets it apart. Its 40 would bring field 3 back from 60 to 100 and hide the error
    // if it were counted. Id 99 stays clear of the running counter.
    AddQuarter(db, QStringLiteral("999999"), tri_);
    db.exec({QStringLiteral("insert into CREDITOS_DEBITOS_CRC (CREDITOS_DEBITOS_CRC_ID, ID_OPERADORA, ID_TRIMESTRE, "
                            "REGISTRO_ANS, VL_CAMPO3) values (99, '999999', '%1', '222222', 40)")
                 .arg(tri_)});
    // The field 8 error is still present, so the list is narrowed by the start of the message.
    const auto campo3 = ComInicio(Crc(), QStringLiteral("O Total dos valores dos créditos do CAMPO3"));
    ASSERT_EQ(campo3.size(), 1u);
    EXPECT_EQ(campo3[0].erro,
              Linhas({QStringLiteral("O Total dos valores dos créditos do CAMPO3 deve ser o mesmo Total agregado "
                                     "das contas Contábeis 12410902, 12411902, 12412902, 12413902, 12414902, "
                                     "12415902, 12416902, 12417902, 12418902, 12419902"),
                      QStringLiteral("Valor no quadro: 60,00"),
                      QStringLiteral("Valor no Balancete: 100,00")}));
}

} // namespace valida_crc_test
