/*
 * Checks how a financial validation run compares the PESL segregation of a quarter with the
 * accounts of its trial balance. The helpers insert rows for the operator and the quarter in tri_,
 * and Textos then runs the whole validation and returns the texts of one section. Trimestre
 * therefore comes first in each test, the rows next and the run last. The quarters up to 202104
 * are tested against the table segregacao, and 202201 against SALDO_PESL, which reports under a
 * section of its own.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_segregacao_pesl_test {

using namespace diops::test;
using namespace diops::test::validacao;

class PeslSegregation : public ValidacaoTest {
protected:
    // The amounts are pasted into the statement as bare numbers, so they need a decimal point and
    // no quotes. The first two columns and the two ending in CA are summed differently by period,
    // which is why each has its own argument.
    void Segregacao(const char *ate30, const char *mais30, const char *ate30CA, const char *mais30CA)
    {
        db.exec(
            {QStringLiteral("insert into segregacao (id_operadora, id_trimestre, valor_ate_30dias, valor_mais_30dias, "
                            "valor_ate_30diasCA, valor_mais_30diasCA) values ('%1', '%2', %3, %4, %5, %6)")
                 .arg(kOp,
                      tri_,
                      QString::fromLatin1(ate30),
                      QString::fromLatin1(mais30),
                      QString::fromLatin1(ate30CA),
                      QString::fromLatin1(mais30CA))});
    }
    // Keyed by year and not by quarter, unlike the other rows, because the check looks at the year
    // before the quarter.
    void Beneficiarios(const QString &exercicio, int qtd)
    {
        db.exec({QStringLiteral(
                     "insert into segregacao_beneficiario (SEGREGACAO_BENEFICIARIOID, id_operadora, id_exercicio, "
                     "qtd_beneficiario) values (%1, '%2', '%3', %4)")
                     .arg(QString::number(++id_), kOp, exercicio, QString::number(qtd))});
    }
    // Can be called more than once for the same contract and quarter; each call adds a row with a
    // new key, and the check sums them.
    void SaldoPesl(const char *contrato, const char *sus, const char *cpo, const char *cao)
    {
        db.exec({QStringLiteral(
                     "insert into SALDO_PESL (SALDO_PESL_ID, ID_OPERADORA, ID_TRIMESTRE, CONTRATO, AVISO, VALOR_PSUS, "
                     "VALOR_PCPO, VALOR_PCAO) values (%1, '%2', '%3', '%4', 'X', %5, %6, %7)")
                     .arg(QString::number(++id_),
                          kOp,
                          tri_,
                          QString::fromLatin1(contrato),
                          QString::fromLatin1(sus),
                          QString::fromLatin1(cpo),
                          QString::fromLatin1(cao))});
    }
    // Validates again on each call, so a test can change the data and ask once more. Each finding
    // of the section must be an error, whatever its text.
    QStringList Textos(const QString &quadro)
    {
        QStringList out;
        for (const Achado &a : DoQuadro(Validar(), quadro)) {
            EXPECT_EQ(a.tipo, QStringLiteral("erro"));
            out << a.erro;
        }
        return out;
    }
    // Last key given out, shared by the two tables with a numeric key. It is raised before use, so
    // the first row gets 1.
    int id_ = 0;
};

TEST_F(PeslSegregation, TheAccountsAndColumnsOfEachPeriod)
{
    struct Caso {
        const char *trimestre;
        QStringList contas;
        const char *quadro; // the section's total with 10, 20, 30 and 40 in its four columns
    };
    // The amounts are always 10, 20, 30 and 40. Up to 201704 the four columns count, 10 + 20 + 30
    // + 40 = 100; in 201802 only the first two do, 10 + 20 = 30. The account list grows from two
    // to four to eight.
    const Caso casos[] = {
        // clang-format off
        {"201104", {QStringLiteral("21117"), QStringLiteral("21127")}, "100,00"},
        {"201203",
         {QStringLiteral("21116"), QStringLiteral("21126"), QStringLiteral("23116"), QStringLiteral("23126")},
         "100,00"},
        {"201704",
         {QStringLiteral("21111902"), QStringLiteral("21112902"), QStringLiteral("21111903"),
          QStringLiteral("21112903"), QStringLiteral("23111902"), QStringLiteral("23112902"),
          QStringLiteral("23111903"), QStringLiteral("23112903")},
         "100,00"},
        {"201802",
         {QStringLiteral("21111902"), QStringLiteral("21112902"), QStringLiteral("21111903"),
          QStringLiteral("21112903"), QStringLiteral("23111902"), QStringLiteral("23112902"),
          QStringLiteral("23111903"), QStringLiteral("23112903")},
         "30,00"},
        // clang-format on
    };
    for (const Caso &c : casos) {
        Trimestre(QString::fromLatin1(c.trimestre));
        // Beneficiaries of the year before, 2010 for 201104, keep the error about missing
        // beneficiaries out of the list.
        Beneficiarios(QString::number(tri_.left(4).toInt() - 1), 10);
        Segregacao("10", "20", "30", "40");
        // No account has a balance yet, so the whole total of the section is the difference.
        EXPECT_EQ(Textos(QStringLiteral("Segregação PESL")),
                  QStringList{Linhas({QStringLiteral("Total das contas ") + c.contas.join(QStringLiteral(" + ")) +
                                          QStringLiteral(" está divergente do Quadro de Segregação PESL "),
                                      QStringLiteral("Quadro Segregação PESL = ") + QString::fromLatin1(c.quadro),
                                      QStringLiteral("Balancete = 0,00")})})
            << c.trimestre;
        // Every listed account counts.
        const int total = QString::fromLatin1(c.quadro).section(QLatin1Char(','), 0, 0).toInt();
        // Each account after the first gets 1 and the first gets the rest: with eight accounts and
        // a total of 100 that is 93 + 7 x 1. An account left out of the sum would make the balance
        // fall short and bring the error back.
        for (qsizetype i = 0; i < c.contas.size(); ++i)
            Conta(c.contas[i],
                  "0",
                  QByteArray::number(i == 0 ? total - static_cast<int>(c.contas.size()) + 1 : 1).constData());
        EXPECT_TRUE(Textos(QStringLiteral("Segregação PESL")).empty()) << c.trimestre;
    }
}

TEST_F(PeslSegregation, AnAmountWithoutBeneficiariesOfThePreviousYear)
{
    Trimestre(QStringLiteral("202104"));
    // These belong to the year of the quarter itself and must not count; for 202104 the check
    // wants those of 2020.
    Beneficiarios(QStringLiteral("2021"), 10);
    Segregacao("500", "0", "0", "0");
    const QStringList textos = Textos(QStringLiteral("Segregação PESL"));
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].endsWith(QStringLiteral("Quadro Segregação PESL = 500,00\r\nBalancete = 0,00")));
    EXPECT_EQ(textos[1],
              QStringLiteral("Foi informado valor para o quadro Segregação da PESL, porém a quantidade de "
                             "Beneficiários está zerada."));
    // A single beneficiary in 2020 is enough to remove the second error. The difference of 500,00
    // from the balance remains.
    Beneficiarios(QStringLiteral("2020"), 1);
    EXPECT_EQ(Textos(QStringLiteral("Segregação PESL")).size(), 1);
}

TEST_F(PeslSegregation, FromTheFirstQuarterOf2022TheBalanceSectionInstead)
{
    Trimestre(QStringLiteral("202201"));
    // In 202104 this same amount gave two errors; from 202201 the old table is no longer looked
    // at.
    Segregacao("500", "0", "0", "0");
    EXPECT_TRUE(Textos(QStringLiteral("Segregação PESL")).empty());
    // The two PRE rows add up to 60 + 40 = 100 in the first amount, equal to the four accounts of
    // 25 below, and to 1 + 2 = 3 in the other two, equal to account 23112103.
    SaldoPesl("PRE", "60", "1", "2");
    SaldoPesl("PRE", "40", "0", "0");
    SaldoPesl("POS", "0", "0", "7");
    for (const char *conta : {"21111102", "21112102", "23111102", "23112102"})
        Conta(QString::fromLatin1(conta), "0", "25");
    Conta(QStringLiteral("23112103"), "0", "3");
    // One cent more than the 7 of the POS row, so this comparison alone fails and the tolerance is
    // shown to be below 0.01.
    Conta(QStringLiteral("21111203"), "0", "7.01");
    EXPECT_EQ(Textos(QStringLiteral("Saldo Segregação PESL")),
              (QStringList{
                  Linhas({QStringLiteral("O valor informado nas colunas \"PESL-OUTROS Carteira Própria + PESL-OUTROS\" "
                                         "para os contratos Pós-Estabelecidos diverge do total das contas 21111203 + "
                                         "21112203 + 23111203 + 23112203 do Balancete."),
                          QStringLiteral("POS PESL-OUTROS Carteira Própria + PESL-OUTROS = 7,00"),
                          QStringLiteral("Balancete = 7,01")})}));
}

} // namespace valida_segregacao_pesl_test
