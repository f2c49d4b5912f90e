/*
 * Checks the share percentage computed from a holding and a total, for whole counts and for counts
 * with decimals. The results are rounded to two places with halves going to the even hundredth,
 * and an amount too large to represent must raise an error.
 */
#include "entities/registration/controlada_entity.h"
#include "entities/registration/participacao.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_participacao.h"

#include <gtest/gtest.h>
#include <limits>

namespace participacao_test {

using namespace diops::test;

TEST(Participacao, HalvesGoToTheEvenHundredthForWholeCountsAndCountsWithDecimals)
{
    for (const TParticipacaoNaBorda &c : kParticipacoesNaBorda) {
        SCOPED_TRACE(testing::Message() << c.quantidade << " / " << c.total);
        // Parsed from decimal text, so no binary floating-point error enters the expected value.
        const TKVCurrency esperado = TKVCurrency::ParseDecimal(QString::fromLatin1(c.percentual));
        EXPECT_EQ(Participacao::Percentual(c.quantidade, c.total), esperado);
        // The same holding counted in ten-thousandths of a share.
        EXPECT_EQ(Participacao::Percentual(TKVCurrency::FromInteger(c.quantidade), TKVCurrency::FromInteger(c.total)),
                  esperado);
        // A controlled company's share is the same function.
        if (c.quantidade != 0 || c.total != 0) {
            // A row of 0 / 0 is not put to this method; the two calls above still cover it.
            EXPECT_EQ(TControladaBLL::PercentualParticipacao(TKVCurrency::FromInteger(c.quantidade),
                                                             TKVCurrency::FromInteger(c.total)),
                      esperado);
        }
    }
}

TEST(Participacao, FractionalCountsAndSignsAreExact)
{
    // 0.0001 / 0.0008 is one eighth, so 12.5. -1 / 800 is -0.125 percent and goes to the even
    // -0.12, while -3 / -800 is 0.375 and goes to 0.38.
    struct Case {
        const char *quantidade, *total, *percentual;
    } cases[] = {
        {"10.6", "100", "10.6"},
        {"0.0001", "0.0008", "12.5"},
        {"1", "0.0003", "333333.33"},
        {"-1", "800", "-0.12"},
        {"1", "-800", "-0.12"},
        {"-3", "-800", "0.38"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantidade << " / " << c.total);
        EXPECT_EQ(Participacao::Percentual(TKVCurrency::ParseDecimal(QString::fromLatin1(c.quantidade)),
                                           TKVCurrency::ParseDecimal(QString::fromLatin1(c.total))),
                  TKVCurrency::ParseDecimal(QString::fromLatin1(c.percentual)));
    }
}

TEST(Participacao, AShareBeyondAnExactAmountRaisesWhileTheLargestCountsDoNot)
{
    // One hundred times this count does not fit in 64 bits, yet the share of the whole must still
    // come out as 100.
    constexpr qint64 maior = std::numeric_limits<qint64>::max();
    EXPECT_EQ(Participacao::Percentual(maior, maior), TKVCurrency::FromInteger(100));
    EXPECT_EQ(Participacao::Percentual(-maior, maior), TKVCurrency::FromInteger(-100));
    // Far below half a hundredth, so it rounds to zero.
    EXPECT_EQ(Participacao::Percentual(1, maior), TKVCurrency());
    EXPECT_EQ(Participacao::Percentual(999999999999999999, 999999999999999999), TKVCurrency::FromInteger(100));
    EXPECT_EQ(Participacao::Percentual(333333333333333333, 999999999999999999),
              TKVCurrency::ParseDecimal(QStringLiteral("33.33")));
    EXPECT_THROW(Participacao::Percentual(maior, 1), EKVError);
    // The lowest value has no positive counterpart in `qint64`, which makes it a separate case
    // from the largest.
    EXPECT_THROW(Participacao::Percentual(std::numeric_limits<qint64>::min(), 1), EKVError);
}

} // namespace participacao_test
