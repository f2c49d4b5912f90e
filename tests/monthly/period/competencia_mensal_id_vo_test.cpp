/*
 * Checks how a period id such as 123456202401 is split into a six-digit registration and a month
 * written as yyyymm, and how the months and ids before and after it are found. A table of ids runs
 * through one parameterised test. Two plain tests cover the equality of months and an id too short
 * to hold a month.
 */
#include "monthly/period/competencia_mensal_id_vo.h"

#include <gtest/gtest.h>

namespace competencia_mensal_id_vo_test {

// One id with the texts expected from it. The registration is not a column, because the test body
// expects 123456 in each row.
struct Caso {
    const char *id;
    const char *ano;
    const char *mes;
    const char *mascara;
    const char *anterior;
    const char *posterior;
    const char *idAnterior;
    const char *idPosterior;
};

class CompetenciaMensalIDVO : public ::testing::TestWithParam<Caso> {};

TEST_P(CompetenciaMensalIDVO, TakesTheIdApartAndFindsItsNeighbours)
{
    const Caso c = GetParam();
    const TCompetenciaMensalIDVO id(QString::fromLatin1(c.id));
    EXPECT_EQ(id.GetRegistroAns().Value(), QStringLiteral("123456"));
    EXPECT_EQ(id.GetRegistroAns().GetMaskedValue(), QStringLiteral("12345-6"));
    EXPECT_EQ(id.GetAno(), QString::fromLatin1(c.ano));
    EXPECT_EQ(id.GetMes(), QString::fromLatin1(c.mes));
    EXPECT_EQ(id.GetCompetencia().GetMaskedValue(), QString::fromLatin1(c.mascara));
    EXPECT_EQ(id.GetCompetenciaAnterior().Value(), QString::fromLatin1(c.anterior));
    EXPECT_EQ(id.GetCompetenciaPosterior(), QString::fromLatin1(c.posterior));
    EXPECT_EQ(id.GetCompetenciaMensalIDAnterior(), QString::fromLatin1(c.idAnterior));
    EXPECT_EQ(id.GetCompetenciaMensalIDPosterior(), QString::fromLatin1(c.idPosterior));
}

// The rows sit at the turn of the year, where the year has to change with the month: 202401 goes
// back to 202312, and 202412 goes on to 202501.
INSTANTIATE_TEST_SUITE_P(
    Meses,
    CompetenciaMensalIDVO,
    ::testing::Values(
        Caso{"123456202401", "2024", "01", "2024/01", "202312", "202402", "123456202312", "123456202402"},
        Caso{"123456202312", "2023", "12", "2023/12", "202311", "202401", "123456202311", "123456202401"},
        Caso{"123456202412", "2024", "12", "2024/12", "202411", "202501", "123456202411", "123456202501"}));

TEST(CompetenciaMensalVO, EqualsComparesTheMonthText)
{
    EXPECT_TRUE(TCompetenciaMensalVO(QStringLiteral("202403")).Equals(TCompetenciaMensalVO(QStringLiteral("202403"))));
    EXPECT_FALSE(TCompetenciaMensalVO(QStringLiteral("202403")).Equals(TCompetenciaMensalVO(QStringLiteral("202404"))));
}

TEST(CompetenciaMensalIDVO, AShortIdGivesShortOrEmptyParts)
{
    // Four characters do not even fill the registration, so they all go there and the month stays
    // empty. With no month to step back from, the previous id is just the registration part.
    const TCompetenciaMensalIDVO id(QStringLiteral("1234"));
    EXPECT_EQ(id.GetRegistroAns().Value(), QStringLiteral("1234"));
    EXPECT_TRUE(id.GetCompetencia().Value().isEmpty());
    EXPECT_EQ(id.GetCompetenciaMensalIDAnterior(), QStringLiteral("1234"));
}

} // namespace competencia_mensal_id_vo_test
