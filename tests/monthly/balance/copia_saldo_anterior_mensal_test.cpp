/*
 * Checks where a month takes its opening balances from and what copying them does. January draws
 * on the last quarter of the year before and February on January, and the source must belong to
 * the same operator before it counts.
 */
#include "monthly/balance/copia_saldo_anterior_mensal.h"
#include "tests/support/test_mensal.h"

namespace copia_saldo_anterior_mensal_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class CopiaSaldoAnterior : public MensalTest {};

TEST_F(CopiaSaldoAnterior, JanuaryNeedsTheQuarterAndLaterMonthsTheMonthBefore)
{
    const TCopiaSaldoAnteriorMensal janeiro(u"123456202401"_s);
    const TCopiaSaldoAnteriorMensal fevereiro(u"123456202402"_s);
    EXPECT_EQ(janeiro.CompetenciaAnterior(), u"2023T4"_s);
    EXPECT_EQ(fevereiro.CompetenciaAnterior(), u"2024/01"_s);
    EXPECT_EQ(janeiro.Aviso(), u"Não existe a Competência 2023T4"_s);
    EXPECT_EQ(fevereiro.Aviso(), u"Não existe a Competência 2024/01"_s);

    // The quarter 202304 serves January alone: February looks for month 202401 and still finds
    // none.
    AddQuarter(db, u"123456"_s, u"202304"_s);
    EXPECT_TRUE(janeiro.ExisteCompetenciaAnterior());
    EXPECT_FALSE(fevereiro.ExisteCompetenciaAnterior());
    // Another operator's month is no source.
    InserirPeriodo(u"654321"_s, u"202401"_s);
    EXPECT_FALSE(fevereiro.ExisteCompetenciaAnterior());
    InserirPeriodo(u"123456"_s, u"202401"_s);
    EXPECT_TRUE(fevereiro.ExisteCompetenciaAnterior());
    EXPECT_EQ(fevereiro.Aviso(), QString());
}

TEST_F(CopiaSaldoAnterior, CopiesAndRecalculates)
{
    InserirPeriodo(u"123456"_s, u"202401"_s);
    Gravar(u"123456202401"_s, u"111111111"_s, "0", "0", "0", "100");
    CriarPeriodoComPlano();
    TCopiaSaldoAnteriorMensal(kId).Copiar();
    EXPECT_EQ(Conta(kId, u"111111111"_s).saldoAnterior, V("100"));
    // The 100 was stored on the nine-digit account and nothing on account 1, so seeing it here
    // shows that Copiar also recalculates the parent accounts.
    EXPECT_EQ(Conta(kId, u"1"_s).saldoFinal, V("100"));
}

} // namespace copia_saldo_anterior_mensal_test
