/*
 * Checks how amounts are read, rounded, written as text and kept by a model without losing digits
 * to floating point. KVEntityAmount turns values of several types into TKVCurrency and back into
 * text, either the shortest or one fixed to two decimals for a cents column. The last test follows
 * an amount through a model, its copy and its property list. Exact halves go to the even digit
 * throughout, and text that is not a number raises an error instead of becoming zero.
 */
#include "entities/model/entity_amount.h"
#include "entities/model/kv_entity_mananger.h"
#include "entities/quadros/lucro_prejuizo_base_entity.h"
#include "framework/data/kv_entity.h"
#include "framework/system/kv_exception.h"

#include <gtest/gtest.h>

namespace entity_amount_test {

TEST(EntityAmount, ValuesOfEverySourceComeRoundedToTheColumnDecimals)
{
    struct Case {
        QVariant value;
        int decimals;
        const char *expected; // ToDecimalText(4)
    };
    // Doubles are rounded from their shortest decimal text: -2.675 is held in binary as slightly
    // less in size, yet counts as an exact half and goes to the even -2.68. In the same way 0.125
    // gives 0.12. Null, empty and blank values count as zero.
    const Case cases[] = {
        {QVariant(QStringLiteral("1234567890.1200001")), 2, "1234567890.1200"},
        {QVariant(QStringLiteral(" -0.049999999999999996 ")), 2, "-0.0500"},
        {QVariant(QStringLiteral("9.999999999999999e-05")), 4, "0.0001"},
        {QVariant(QStringLiteral("0.125")), 2, "0.1200"},
        {QVariant(QByteArray("150")), 2, "150.0000"},
        {QVariant(0.1 + 0.2), 2, "0.3000"},
        {QVariant(-2.675), 2, "-2.6800"},
        {QVariant(qint64(42)), 2, "42.0000"},
        {QVariant(7), 0, "7.0000"},
        {QVariant(), 2, "0.0000"},
        {QVariant(QString()), 2, "0.0000"},
        {QVariant(QStringLiteral("  ")), 2, "0.0000"},
    };
    // Four decimals are printed whatever the rounding, so an amount rounded to two must end in two
    // zeros.
    for (const Case &c : cases)
        EXPECT_EQ(KVEntityAmount::FromVariant(c.value, c.decimals).ToDecimalText(4), QString::fromLatin1(c.expected))
            << c.value.toString().toStdString();
}

TEST(EntityAmount, TextThatIsNotANumberAndImpossibleDecimalsAreRefused)
{
    // The decimal comma is refused and not taken for a point.
    for (const char *text : {"12,5", "abc", "1.2.3"})
        EXPECT_THROW(KVEntityAmount::FromVariant(QVariant(QString::fromLatin1(text))), EKVError) << text;
    // Five decimals are more than an amount holds, and 1e20 is a well-formed number that is too
    // large for it.
    EXPECT_THROW(KVEntityAmount::FromVariant(QVariant(QStringLiteral("1.5")), 5), EKVError);
    EXPECT_THROW(KVEntityAmount::FromVariant(QVariant(QStringLiteral("1e20"))), EKVError);
}

TKVCurrency amount(const char *text) { return TKVCurrency::ParseDecimal(QString::fromLatin1(text)); }

TEST(EntityAmount, TheShortestTextAndTheTextBoundToACentsColumn)
{
    struct Case {
        const char *amount, *text, *param;
    };
    const Case cases[] = {
        {"1234.5", "1234.5", "1234.50"},
        {"0", "0", "0.00"},
        {"-0.05", "-0.05", "-0.05"},
        {"100", "100", "100.00"},
        // Halves to even, on both sides of zero.
        {"0.125", "0.125", "0.12"},
        {"0.135", "0.135", "0.14"},
        {"-0.125", "-0.125", "-0.12"},
        {"1.015", "1.015", "1.02"},
        {"2.675", "2.675", "2.68"},
        {"0.0049", "0.0049", "0.00"},
        {"9999999999999.99", "9999999999999.99", "9999999999999.99"},
        // More digits than a double carries.
        {"123456789012345.6789", "123456789012345.6789", "123456789012345.68"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        // ToText drops trailing zeros, so 1234.5 stays as it is, while ToParam pads or rounds to
        // two decimals and passes text, so the value bound is not a double.
        EXPECT_EQ(KVEntityAmount::ToText(amount(c.amount)), QString::fromLatin1(c.text));
        EXPECT_EQ(KVEntityAmount::ToParam(amount(c.amount)), QVariant(QString::fromLatin1(c.param)));
    }
}

// The model keeps an amount as its exact decimal text, whatever it was given: the
// exact type, the engine's text, a number (by its shortest decimal) or nothing.
TEST(EntityAmount, AModelKeepsItsAmountsExactly)
{
    const QString valor = QStringLiteral("valor");
    TLucro_PrejuizoModel m;
    // A new model starts at zero, not at null.
    EXPECT_EQ(m.Value(valor), QVariant(QStringLiteral("0")));
    struct Case {
        QVariant given;
        const char *kept;
    };
    const Case cases[] = {
        {QVariant(QStringLiteral("1234.50")), "1234.5"},
        {QVariant(QStringLiteral(" -0.05 ")), "-0.05"},
        {QVariant(0.1 + 0.2), "0.3"},
        {QVariant(1500.1), "1500.1"},
        {QVariant(7), "7"},
        {QVariant(qint64(9000000000000)), "9000000000000"},
        {QVariant(), "0"},
        {QVariant(QString()), "0"},
        {QVariant(QStringLiteral("1.23456")), "1.2346"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toString().toStdString());
        // The same model is used for all cases, so a null or empty value has to overwrite the
        // amount of the case before it with zero.
        m.SetValue(valor, c.given);
        EXPECT_EQ(m.Value(valor), QVariant(QString::fromLatin1(c.kept)));
        EXPECT_EQ(m.AsCurrency(valor), amount(c.kept));
    }
    // Nineteen digits, more than a double can hold, so a detour through one anywhere below would
    // change the last digits.
    const TKVCurrency grande = amount("123456789012345.6789");
    m.SetValue(valor, grande);
    EXPECT_EQ(m.AsCurrency(valor), grande);
    EXPECT_EQ(m.AsString(valor), QStringLiteral("123456789012345.6789"));
    // A copied model keeps the digits as well.
    EXPECT_EQ(TLucro_PrejuizoModel(m).AsCurrency(valor), grande);
    const auto props = KVEntityMananger::GetEntityProperties(m);
    EXPECT_EQ(props->GetPropertyKind(valor), QStringLiteral("currency"));
    EXPECT_EQ(props->GetPropertyValueAsString(valor), QStringLiteral("123456789012345.6789"));
    m.Clear();
    EXPECT_TRUE(m.AsCurrency(valor).IsZero());

    // An amount is never read through a double; text that is no number is refused.
    EXPECT_THROW(m.AsDouble(valor), EKVError);
    // Clear has set the amount to zero, so it is given again for the refusals below to have
    // something to preserve.
    m.SetValue(valor, grande);
    for (const char *text : {"12,5", "abc"}) {
        EXPECT_THROW(m.SetValue(valor, QVariant(QString::fromLatin1(text))), EKVError) << text;
        // A refused text leaves the earlier amount in place.
        EXPECT_EQ(m.AsCurrency(valor), grande) << text;
    }
}

} // namespace entity_amount_test
