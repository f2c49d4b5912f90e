/*
 * Checks the findings on stipulated contracts and on the grouping of contracts. The tests choose a
 * quarter, which decides both the accounts and the number of comparisons, then store section rows
 * and balance amounts and read the findings through Contratos. Whether the operator is a benefit
 * administrator changes the outcome: others are told off for using the stipulated accounts, while
 * administrators are asked for the section and are spared the grouping.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace valida_contratos_test {

using namespace diops::test;
using namespace diops::test::validacao;

// Contratos collects the findings of both subjects in the order the validation gives them, so a
// test that expects an empty result covers stipulated contracts and grouping at once.
class ContractChecks : public ValidacaoTest {
protected:
    // The quarter is a parameter, not tri_, because one test stores a row for a quarter other than
    // the one it started with.
    void Estipulado(const QString &tri, const char *total)
    {
        db.exec({QStringLiteral("insert into contrato_estipulado (CONTRATO_ESTIPULADOID, id_operadora, id_trimestre, "
                                "id_operadora_ans, total) values (%1, '%2', '%3', '111111', %4)")
                     .arg(QString::number(++id_), kOp, tri, QString::fromLatin1(total))});
    }
    // Three amounts for plans by membership come first, then the same three for company plans:
    // premium, ceded and event. All of them are strings, so a swapped pair compiles and shows up
    // only as a wrong finding.
    void Agrupamento(const char *adesaoCP,
                     const char *adesaoCC,
                     const char *adesaoEv,
                     const char *empCP,
                     const char *empCC,
                     const char *empEv)
    {
        db.exec({QStringLiteral(
                     "insert into QUADROANALITICO (QUADROANALITICOID, id_operadora, id_trimestre, codigo, "
                     "VLAdesaoContraprestacao, VLADESAOCCEDIDA, VLAdesaoEvento, VLEmpresarialContraprestacao, "
                     "VLEMPRESARIALCCEDIDA, VLEmpresarialEvento) values (%1, '%2', '%3', -1, %4, %5, %6, %7, %8, %9)")
                     .arg(QString::number(++id_),
                          kOp,
                          tri_,
                          QString::fromLatin1(adesaoCP),
                          QString::fromLatin1(adesaoCC),
                          QString::fromLatin1(adesaoEv),
                          QString::fromLatin1(empCP),
                          QString::fromLatin1(empCC),
                          QString::fromLatin1(empEv))});
    }
    std::vector<Achado> Contratos()
    {
        std::vector<Achado> out;
        // Prefixes are needed because the section names vary: "Contrato Estipulado" and "Contratos
        // Estipulados", "Agrupamento de Contrato" and "Agrupamento de Contratos". "Contrato" does
        // not match the premium sections, whose names go on differently after "Contra".
        for (const Achado &a : Validar())
            if (a.quadro.startsWith(QStringLiteral("Contrato")) || a.quadro.startsWith(QStringLiteral("Agrupamento")))
                out.push_back(a);
        return out;
    }
    int id_ = 0;
};

TEST_F(ContractChecks, StipulatedAccountsOfOperatorsThatAreNotBenefitAdministrators)
{
    struct Caso {
        const char *trimestre;
        const char *conta;
        std::vector<Achado> achados;
    };
    // The accounts watched depend on the year: those ending in 121 in 201202 and those ending in
    // 021 in 201301. The wrong account for the year, or a quarter such as 201104 or 201401, gives
    // nothing. A hit gives two errors, one because the operator is no benefit administrator and
    // one because the empty section, 0,00, differs from the balance of 10,00.
    const Caso casos[] = {
        // clang-format off
        {"201104", "123219121", {}},
        {"201202",
         "123219121",
         {{QStringLiteral("erro"), QStringLiteral("Contrato Estipulado"),
           Linhas({QStringLiteral("Foram apontados valores para as contas 123219121 e/ou 123229121, "),
                   QStringLiteral("porém a operadora não é Administradora de Benefícios.")})},
          {QStringLiteral("erro"), QStringLiteral("Contratos Estipulados"),
           Linhas({QStringLiteral(
                       "Total das contas 123219121 + 123229121 está divergente do Quadro de Contratos Estipulados "),
                   QStringLiteral("Quadro Contrato Estipulado = 0,00"), QStringLiteral("Balancete = 10,00")})}}},
        {"201301",
         "123219021",
         {{QStringLiteral("erro"), QStringLiteral("Contrato Estipulado"),
           Linhas({QStringLiteral("Foram apontados valores para as contas 123219021 e/ou 123229021, "),
                   QStringLiteral("porém a operadora não é Administradora de Benefícios.")})},
          {QStringLiteral("erro"), QStringLiteral("Contratos Estipulados"),
           Linhas({QStringLiteral(
                       "Total das contas 123219021 + 123229021 está divergente do Quadro de Contratos Estipulados "),
                   QStringLiteral("Quadro Contrato Estipulado = 0,00"), QStringLiteral("Balancete = 10,00")})}}},
        {"201301", "123219121", {}},
        {"201401", "123219021", {}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        Trimestre(QString::fromLatin1(c.trimestre));
        // Two cases share the quarter 201301. Without this delete the account of the earlier one
        // would still be there, and the case that expects no finding would fail.
        db.exec({QStringLiteral("delete from balancete")});
        Conta(QString::fromLatin1(c.conta), "0", "10");
        EXPECT_EQ(Contratos(), c.achados) << c.trimestre << " " << c.conta;
    }
}

// The two accounts are added, 10 + 5 = 15, and so are the section's rows for the quarter. The
// second row of 0.01 brings the section to 15,01, which is enough for an error.
TEST_F(ContractChecks, TheStipulatedSectionAgainstTheAccountsIn2013)
{
    Trimestre(QStringLiteral("201303"));
    AdministradoraBeneficio();
    Conta(QStringLiteral("123219021"), "0", "10");
    Conta(QStringLiteral("123229021"), "0", "5");
    Estipulado(tri_, "15");
    EXPECT_TRUE(Contratos().empty());
    Estipulado(tri_, "0.01");
    const auto achados = Contratos();
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].quadro, QStringLiteral("Contratos Estipulados"));
    EXPECT_TRUE(achados[0].erro.endsWith(QStringLiteral("Quadro Contrato Estipulado = 15,01\r\nBalancete = 15,00")));
}

// A missing section is only a warning, and a row in another quarter is enough to silence it: the
// total of 1 stored for 201504 does so for an operator whose own quarter, 201602, is empty.
TEST_F(ContractChecks, ABenefitAdministratorIsWarnedOnlyWhenNoQuarterHasTheSection)
{
    const QString aviso = QStringLiteral("Não identificamos preenchimento no quadro \"Contrato Estipulado\"");
    Trimestre(QStringLiteral("201602"));
    AdministradoraBeneficio();
    const auto achados = Contratos();
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0],
              (Achado{QStringLiteral("aviso"),
                      QStringLiteral("Contrato Estipulado"),
                      Linhas({QStringLiteral("Não identificamos preenchimento no quadro \"Contrato Estipulado\", caso "
                                             "a operadora tenha contrato estipulado com outra operadora (IN 33)"),
                              QStringLiteral(" deverá preencher com o faturamento trimestral em correlação com o "
                                             "Relatório da Auditoria sobre a IN 33 (enviado á ANS via arquivo PDF "
                                             "trimestralmente.)")})}));
    GarantirTrimestre(QStringLiteral("201504"));
    Estipulado(QStringLiteral("201504"), "1");
    EXPECT_TRUE(ComInicio(Contratos(), aviso).empty());
}

TEST_F(ContractChecks, TheContractGroupingComparesFourColumnsBefore2019AndSixFrom2019)
{
    // Expected findings are written as the section name, a bar and the account pattern quoted in
    // the message.
    struct Caso {
        const char *trimestre;
        QStringList quadrosEPadroes;
    };
    // The lists follow the order of the comparisons. One entry of 201901 has the section name in
    // the singular, "Agrupamento de Contrato"; it has to stay so, as the name is compared
    // literally.
    const Caso casos[] = {
        // clang-format off
        {"201604", {}},
        {"201801",
         {QStringLiteral("Agrupamento de Contratos|311111X4"), QStringLiteral("Agrupamento de Contratos|411111X4"),
          QStringLiteral("Agrupamento de Contratos|311111X6"), QStringLiteral("Agrupamento de Contratos|411111X6")}},
        {"201901",
         {QStringLiteral("Agrupamento de Contratos|311111X4"), QStringLiteral("Agrupamento de Contratos|311711X4"),
          QStringLiteral("Agrupamento de Contratos|411X11X4"), QStringLiteral("Agrupamento de Contratos|311111X6"),
          QStringLiteral("Agrupamento de Contrato|311711X6"), QStringLiteral("Agrupamento de Contratos|411X11X6")}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        Trimestre(QString::fromLatin1(c.trimestre));
        // With 1 in all six columns and no balance amounts, every comparison made must fail with
        // 1,00 against 0,00. The number of findings therefore tells how many columns are compared:
        // none in 201604, four in 201801 and six in 201901.
        Agrupamento("1", "1", "1", "1", "1", "1");
        QStringList vistos;
        for (const Achado &a : Contratos()) {
            const QString primeira = a.erro.section(QStringLiteral("\r\n"), 0, 0);
            // The first line of the message ends in the pattern in brackets, as in "(411X11X4)".
            // Dropping the last character and taking eight from the right leaves 411X11X4.
            vistos << a.quadro + QLatin1Char('|') + primeira.chopped(1).right(8);
            EXPECT_TRUE(a.erro.endsWith(QStringLiteral("\r\n\r\nTotal Quadro: 1,00\r\nTotal Balancete: 0,00")))
                << a.erro.toStdString();
        }
        // The result table reads its rows by section.
        QStringList esperados = c.quadrosEPadroes;
        // Sorting by section alone, and stably, keeps the order of comparison inside a section.
        // The singular name is a prefix of the plural and sorts first, so in 201901 the pattern
        // 311711X6 moves from fifth place to the front.
        std::stable_sort(esperados.begin(), esperados.end(), [](const QString &a, const QString &b) {
            return a.section(QLatin1Char('|'), 0, 0) < b.section(QLatin1Char('|'), 0, 0);
        });
        EXPECT_EQ(vistos, esperados) << c.trimestre;
    }
}

// An X in a pattern stands for a varying digit. In 2018 the pattern 311111X4 takes in 31111104 and
// 31111194, 100 + 200 = 300, and 411111X4 takes in 41111154 with 70.
TEST_F(ContractChecks, PatternsSumTheTenDigitsInTheSeventhPlace)
{
    Trimestre(QStringLiteral("201804"));
    Agrupamento("300", "0", "70", "0", "0", "0");
    Conta(QStringLiteral("31111104"), "0", "100");
    Conta(QStringLiteral("31111194"), "0", "200");
    Conta(QStringLiteral("41111154"), "0", "70");
    // The fourth digit is fixed at 1 before 2019, so this account must not raise the 70 to 71.
    Conta(QStringLiteral("41121154"), "0", "1");
    EXPECT_TRUE(Contratos().empty());

    Trimestre(QStringLiteral("201902"));
    Agrupamento("0", "0", "71", "0", "0", "0");
    Conta(QStringLiteral("41111154"), "0", "70");
    Conta(QStringLiteral("41191104"), "0", "1");
    // From 2019 the fourth digit varies too, and here 8 is included, unlike in the care coverage
    // section: 70 + 1 + 1000 = 1.071,00 against the 71 in the section.
    Conta(QStringLiteral("41181104"), "0", "1000");
    EXPECT_EQ(Contratos(),
              (std::vector<Achado>{
                  {QStringLiteral("erro"),
                   QStringLiteral("Agrupamento de Contratos"),
                   Linhas({QStringLiteral("O total de 'Eventos/Sinistros Conhecidos' de Planos Coletivo por Adesão "
                                          "difere do total da conta do balancete (411X11X4)"),
                           QString(),
                           QStringLiteral("Total Quadro: 71,00"),
                           QStringLiteral("Total Balancete: 1.071,00")})}}));
}

TEST_F(ContractChecks, BenefitAdministratorsHaveNoContractGrouping)
{
    Trimestre(QStringLiteral("201901"));
    AdministradoraBeneficio();
    // A row with a total of zero is enough to avoid the warning about a missing section, which
    // would otherwise make the result not empty.
    Estipulado(tri_, "0");
    // The same amounts give six findings in this quarter for an operator that is not a benefit
    // administrator.
    Agrupamento("1", "1", "1", "1", "1", "1");
    EXPECT_TRUE(Contratos().empty());
}

} // namespace valida_contratos_test
