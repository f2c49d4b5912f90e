/*
 * Checks the comparators that set one cell of an ageing table against a total of trial balance
 * accounts and record a finding when the two differ. A case picks the quarter, writes cells and
 * accounts for it, calls a comparator and reads the findings back from the validator. The quarter
 * comes first because the rows are stored under it and it decides which ageing table is read. Two
 * comparators are covered, and they differ in how a code is marked for subtraction and in how the
 * finding is worded.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_financeiro_idade_saldo_test {

using namespace diops::test;
using namespace diops::test::validacao;

// One validator serves all calls of a test, so a check for no findings has to come before the call
// that is expected to add one.
class AgeingComparators : public ValidacaoTest {
protected:
    // Adds a row with a single value column filled. The row is stored under tri_ as it stands at
    // the call, and valor goes in unquoted, so it must be a numeric literal with a decimal point.
    void Celula(const QString &tabela, int dias, const QString &coluna, const char *valor)
    {
        db.exec({QStringLiteral("insert into %1 (id_operadora, id_trimestre, dias, %2) values ('%3', '%4', %5, %6)")
                     .arg(tabela, coluna, kOp, tri_, QString::number(dias), QString::fromLatin1(valor))});
    }
    std::vector<Achado> achados() { return Achados(v.ZQTBValidaErro()); }
    TValidaFinanceiro v;
};

// The accounts sum to 60 + 40 = 100,00. Row 800 holds the same amount and passes; row 9999 holds
// 100.01, and that single cent is enough for an error.
TEST_F(AgeingComparators, ACentApartIsAFindingAndEqualCentsAreNot)
{
    Trimestre(QStringLiteral("202302"));
    Celula(QStringLiteral("idade_saldo_ativo_in24"), 9999, QStringLiteral("individual_pre"), "100.01");
    Celula(QStringLiteral("idade_saldo_ativo_in24"), 800, QStringLiteral("individual_pre"), "100.00");
    Conta(QStringLiteral("123111011"), "0", "60");
    Conta(QStringLiteral("123121011"), "0", "40");
    const QStringList contas{QStringLiteral("123111011"), QStringLiteral("123121011")};
    // The column name is given in upper case here and in lower case below; both are accepted.
    v.CompararIdadeSaldo(contas,
                         QStringLiteral("INDIVIDUAL_PRE"),
                         QStringLiteral("Ativo"),
                         QStringLiteral("Vencidos: "),
                         QStringLiteral("800"));
    EXPECT_TRUE(achados().empty());
    v.CompararIdadeSaldo(contas,
                         QStringLiteral("individual_pre"),
                         QStringLiteral("Ativo"),
                         QStringLiteral("Total: "),
                         QStringLiteral("9999"));
    // The title is the given prefix followed by the codes joined with plus signs, and the amounts
    // are printed with a decimal comma.
    EXPECT_EQ(achados(),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Idade de Saldos"),
                                    Linhas({QStringLiteral("Total: 123111011 + 123121011"),
                                            QStringLiteral("Quadro Idade de Saldo = 100,01  Balancete = 100,00")})}}));
}

// Nothing is stored for the quarter, so both sides come out as zero and agree. A missing row or
// account is therefore neither an error nor a finding, in both comparators.
TEST_F(AgeingComparators, AMissingRowOrAccountReadsZero)
{
    Trimestre(QStringLiteral("202302"));
    v.CompararIdadeSaldo({QStringLiteral("123111011")},
                         QStringLiteral("evento_liquidar"),
                         QStringLiteral("Passivo"),
                         QStringLiteral("M "),
                         QStringLiteral("9999"));
    v.CompararIdadeSaldoIN24({QStringLiteral("123111011")},
                             QStringLiteral("coletivo_pos"),
                             QStringLiteral("Ativo"),
                             QStringLiteral("M "),
                             QStringLiteral("9999"));
    EXPECT_TRUE(achados().empty());
}

// Both nine-digit codes shorten to 1231, which is why the title shows one code. The difference of
// 50 against 70 is recorded as a warning, where full-length codes give an error.
TEST_F(AgeingComparators, AFourDigitTrialBalanceCutsTheCodesAndWarns)
{
    Trimestre(QStringLiteral("202302"));
    // The setting lives in the application instance, not in the validator, and has to be in place
    // before the comparison.
    TKVApplication::GetInstance()->SetVar(QStringLiteral("digito_balancete"), QStringLiteral("4"));
    Celula(QStringLiteral("idade_saldo_ativo_in24"), 9999, QStringLiteral("individual_pre"), "50");
    Conta(QStringLiteral("1231"), "0", "70");
    v.CompararIdadeSaldo({QStringLiteral("123111011"), QStringLiteral("123121011")},
                         QStringLiteral("individual_pre"),
                         QStringLiteral("Ativo"),
                         QStringLiteral("Total: "),
                         QStringLiteral("9999"));
    // The repeated code counts once: 70, not 140.
    EXPECT_EQ(achados(),
              (std::vector<Achado>{{QStringLiteral("aviso"),
                                    QStringLiteral("Idade de Saldos"),
                                    Linhas({QStringLiteral("Total: 1231"),
                                            QStringLiteral("Quadro Idade de Saldo = 50,00  Balancete = 70,00")})}}));
}

// The dash after the first code makes it the amount that the others are taken from: 100 - (30 +
// 20) = 50,00. The dash itself is dropped from the code before the account is looked up and
// printed.
TEST_F(AgeingComparators, AMinuendIsTheFirstCodeWithADash)
{
    Trimestre(QStringLiteral("202302"));
    Celula(QStringLiteral("idade_saldo_ativo_in24"), 815, QStringLiteral("taxa_adm"), "1");
    Conta(QStringLiteral("1234"), "0", "100");
    Conta(QStringLiteral("123411900"), "0", "30");
    Conta(QStringLiteral("123412900"), "0", "20");
    v.CompararIdadeSaldo({QStringLiteral("1234-"), QStringLiteral("123411900"), QStringLiteral("123412900")},
                         QStringLiteral("taxa_adm"),
                         QStringLiteral("Ativo"),
                         QStringLiteral("PCLD: "),
                         QStringLiteral("815"));
    EXPECT_EQ(achados(),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Idade de Saldos"),
                                    Linhas({QStringLiteral("PCLD: 1234 - 123411900 + 123412900"),
                                            QStringLiteral("Quadro Idade de Saldo = 1,00  Balancete = 50,00")})}}));
}

// Here the dash stands before each code to be subtracted, rather than after the first one: 10 - 4
// = 6,00.
TEST_F(AgeingComparators, TheSignedFormSubtractsTheDashedCodes)
{
    Trimestre(QStringLiteral("202302"));
    Celula(QStringLiteral("idade_saldo_ativo_in24"), 9999, QStringLiteral("coletivo_pre"), "0.5");
    Conta(QStringLiteral("123411"), "0", "10");
    Conta(QStringLiteral("123411091"), "0", "4");
    v.CompararIdadeSaldoIN24({QStringLiteral("123411"), QStringLiteral("-123411091")},
                             QStringLiteral("coletivo_pre"),
                             QStringLiteral("Ativo"),
                             QStringLiteral("Coletivo Pré (123411 - 123411091)"),
                             QStringLiteral("9999"));
    // This comparator prints the given title unchanged instead of appending the codes, so the
    // caller spells out the formula. Its group name and second line are also worded differently
    // from those of CompararIdadeSaldo, and the texts are not interchangeable.
    EXPECT_EQ(achados(),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Idade Saldo"),
                                    Linhas({QStringLiteral("Coletivo Pré (123411 - 123411091)"),
                                            QStringLiteral("Quadro Idade Saldo = 0,50  Balancete = 6,00")})}}));
}

// The fourth quarter of 2008 reads the older table and the first of 2009 the IN24 one, each with
// its own column names. The 25 is stored only in the expected table, so reading the other one
// could not match the account's 25.
TEST_F(AgeingComparators, TheTableFollowsTheQuarter)
{
    struct Caso {
        const char *tri;
        const char *tabela;
        const char *coluna;
    };
    for (const Caso &c : {Caso{"200804", "idade_saldo_ativo", "plano_individual"},
                          Caso{"200901", "idade_saldo_ativo_in24", "individual_pre"}}) {
        Trimestre(QString::fromLatin1(c.tri));
        Celula(QString::fromLatin1(c.tabela), 9999, QString::fromLatin1(c.coluna), "25");
        Conta(QStringLiteral("1231"), "0", "25");
        // A validator of its own for each quarter keeps a finding of the first case from showing
        // up in the second.
        TValidaFinanceiro local;
        local.CompararIdadeSaldo({QStringLiteral("1231")},
                                 QString::fromLatin1(c.coluna),
                                 QStringLiteral("Ativo"),
                                 QStringLiteral("M "),
                                 QStringLiteral("9999"));
        EXPECT_FALSE(local.ZQTBValidaErro().HasError()) << c.tri;
    }
}

// Table and column names cannot be bound as SQL parameters, so they have to be checked against
// known names before they become part of the statement. The three calls each spoil one piece: the
// column, the days and the table.
TEST_F(AgeingComparators, OnlyColumnsAndRowsOfTheAgeingTablesReachTheStatement)
{
    Trimestre(QStringLiteral("202302"));
    // The full text is compared: it quotes the rejected column as given and names the table that
    // was chosen for the quarter.
    EXPECT_EQ(
        ErrorMessage([&] {
            v.CompararIdadeSaldo({QStringLiteral("1")},
                                 QStringLiteral("individual_pre from balancete --"),
                                 QStringLiteral("Ativo"),
                                 QStringLiteral("M "),
                                 QStringLiteral("9999"));
        }),
        QStringLiteral(
            "O campo \"individual_pre from balancete --\" não é um campo de valor da tabela idade_saldo_ativo_IN24."));
    // The days must be a row of the table on their own; a valid number followed by more text is
    // refused.
    EXPECT_FALSE(ErrorMessage([&] {
                     v.CompararIdadeSaldoIN24({QStringLiteral("1")},
                                              QStringLiteral("individual_pre"),
                                              QStringLiteral("Ativo"),
                                              QStringLiteral("M "),
                                              QStringLiteral("9999 or 1 = 1"));
                 }).isEmpty());
    // The table part is checked too, even though it begins with a name that would lead to an
    // existing table.
    EXPECT_FALSE(ErrorMessage([&] {
                     v.CompararIdadeSaldoIN24({QStringLiteral("1")},
                                              QStringLiteral("individual_pre"),
                                              QStringLiteral("Ativo_IN24 where 1=1 --"),
                                              QStringLiteral("M "),
                                              QStringLiteral("9999"));
                 }).isEmpty());
    // A refused call stops before anything is compared, so it leaves no finding behind.
    EXPECT_TRUE(achados().empty());
}

} // namespace valida_financeiro_idade_saldo_test
