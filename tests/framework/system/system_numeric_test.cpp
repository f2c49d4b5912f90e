/*
 * Checks rounding and formatting of doubles, then the currency type, which keeps an amount as a
 * 64-bit integer of ten-thousandths. The two kinds of number round differently: a double is judged
 * by its stored binary value, a currency by its exact decimal one. Parsing is tested in the
 * Brazilian form and in the plain decimal form, with a refused text leaving the target as it was.
 * The remaining tests cover the limits of the integer, exact arithmetic and the text forms.
 */
#include "framework/data/kv_data_amount.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_numeric.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace system_numeric_test {

using diops::test::ErrorMessage;
using KVNumeric::Round;
using namespace Qt::StringLiterals;

TEST(Numeric, RoundTakesHalvesToEvenOnTheBinaryValue)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // Only a value stored exactly at the half is a tie, and it goes to the even digit. 1.005 is
    // stored slightly below its half, so it gives 1.0 without being one. Negative decimals round
    // left of the point: 125 at -1 is 12.5 tens, a tie, which goes to 12 tens, or 120.
    const Case cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.125, 2, 0.12}, // 0.125 is exact: a true tie
        {0.375, 2, 0.38},
        {2.345, 2, 2.35}, // 2.345 is stored a little above the half
        {2.355, 2, 2.35}, // stored below the half as well
        {1.005, 2, 1.0},
        {2.675, 2, 2.67},
        {1.015, 2, 1.01},
        {1234.5678, 2, 1234.57},
        {-1234.5678, 2, -1234.57},
        {7, 2, 7},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {125, -1, 120},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Round(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(Numeric, ToStringTable)
{
    struct Case {
        double value;
        int decimals;
        const char *text;
    };
    // A value that is whole after rounding loses its decimals, so 3 gives "3" and 1.005 gives "1";
    // otherwise the asked number is kept, zeros included, as in "0,100". -0.001 rounds to zero and
    // shows no sign. There are no thousands separators, and 1e15 already takes the exponent form.
    const Case cases[] = {
        {2.5, 2, "2,50"},
        {3, 2, "3"},
        {1.005, 2, "1"},
        {0.1, 3, "0,100"},
        {-0.001, 2, "0"},
        {1234.5, 2, "1234,50"},
        {-7.25, 1, "-7,2"},
        {0.125, 2, "0,12"},
        {123456789.12, 2, "123456789,12"},
        {1e15, 2, "1E15"},
        {2.0 / 3, 4, "0,6667"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KVNumeric::ToString(c.value, c.decimals), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(KVNumeric::ToString(2.5), QStringLiteral("2,50"));
}

TEST(Numeric, StrZeroAndCopyInt)
{
    EXPECT_EQ(KVNumeric::StrZero(7, 3), QStringLiteral("007"));
    // The width is a minimum: a longer number keeps its digits.
    EXPECT_EQ(KVNumeric::StrZero(1234, 3), QStringLiteral("1234"));
    EXPECT_EQ(KVNumeric::StrZero(0, 2), QStringLiteral("00"));
    // Positions count from 1 over the decimal digits: 202304 from 1 for 4 is 2023, and from 5 for
    // 2 is "04", read as 4.
    EXPECT_EQ(KVNumeric::CopyInt(202304, 1, 4), 2023);
    EXPECT_EQ(KVNumeric::CopyInt(202304, 5, 2), 4);
    // A length past the end is cut to the digits that remain.
    EXPECT_EQ(KVNumeric::CopyInt(202304, 5, 10), 4);
    // A start beyond the six digits or before the first is an error, and so is the lone minus sign
    // copied from -5.
    EXPECT_THROW(KVNumeric::CopyInt(202304, 7, 2), EKVError);
    EXPECT_THROW(KVNumeric::CopyInt(202304, 0, 2), EKVError);
    EXPECT_THROW(KVNumeric::CopyInt(-5, 1, 1), EKVError);
}

TEST(Currency, ParsesBrazilianAndDecimalTexts)
{
    struct Case {
        const char *text;
        bool ok;
        // The amount in ten-thousandths: 1.234,56 is 12345600.
        qint64 raw;
    };
    // The comma marks the decimals and dots may only part full groups of three, so "1.23,4" is
    // refused. Up to four decimals fit; a fifth is refused, not rounded.
    const Case brazilian[] = {
        {"1.234,56", true, 12345600},
        {"-1234,5", true, -12345000},
        {" 0 ", true, 0},
        {",5", true, 5000},
        {"12,3456", true, 123456},
        {"1.234.567,8901", true, 12345678901},
        {"12,34567", false, 0},
        {"1.23,4", false, 0},
        {"1,234.56", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"-", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case &c : brazilian) {
        // Starts at a known value so that a refused text can be seen to leave the target
        // untouched.
        TKVCurrency v = TKVCurrency::FromRaw(-1);
        EXPECT_EQ(TKVCurrency::TryParse(QString::fromUtf8(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v.Raw(), c.ok ? c.raw : -1) << c.text;
    }
    // Here the dot marks the decimals and no thousands separator is accepted.
    const Case decimal[] = {
        {"1234.56", true, 12345600},
        {"-0.0001", true, -1},
        {"10", true, 100000},
        {"1,234.56", false, 0},
        {"1.2.3", false, 0},
        {"0.00001", false, 0},
    };
    for (const Case &c : decimal) {
        TKVCurrency v = TKVCurrency::FromRaw(-1);
        EXPECT_EQ(TKVCurrency::TryParseDecimal(QString::fromUtf8(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v.Raw(), c.ok ? c.raw : -1) << c.text;
    }
    // The plain text a stored decimal reads as reads as any other text of its value: the
    // same text after a blank gives the same outcome.
    for (const char *texto : {"0",
                              "-0",
                              "0.00",
                              "-0.50",
                              "12.34",
                              "-12.34",
                              "1234.5",
                              "0.1234",
                              "0.12345",
                              "1.",
                              ".5",
                              "-.5",
                              "+1.25",
                              "9999999999999.99",
                              "-9999999999999.9999",
                              "99999999999999.99",
                              "12345678901234",
                              "00012.30",
                              "1.2.3",
                              "1,5",
                              "12a",
                              "-",
                              "",
                              "\u0661\u0662",
                              "922337203685477.5807",
                              "1e5"}) {
        const QString t = QString::fromUtf8(texto);
        // None of the texts is worth -7 ten-thousandths, so equal raw values also show that a
        // refusal changed neither target.
        TKVCurrency direto = TKVCurrency::FromRaw(-7), comBranco = TKVCurrency::FromRaw(-7);
        const bool ok = TKVCurrency::TryParseDecimal(t, direto);
        EXPECT_EQ(TKVCurrency::TryParseDecimal(u' ' + t, comBranco), ok) << texto;
        EXPECT_EQ(direto.Raw(), comBranco.Raw()) << texto;
    }
    TKVCurrency grande;
    ASSERT_TRUE(TKVCurrency::TryParseDecimal(QStringLiteral("-9999999999999.99"), grande));
    // Near this size doubles are 16 apart and this raw value is no multiple of 16, so a path
    // through a double would miss it.
    EXPECT_EQ(grande.Raw(), -99999999999999900);
    try {
        TKVCurrency::Parse(QStringLiteral("12x"));
        FAIL();
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Valor inválido: 12x"));
    }
}

// Texts longer than any amount, of digits or decimals, or an exponent past the range:
// refused with the same answer as any other bad text, the digits read only up to the
// limit (a sum of them all passed the integer's range before the refusal).
TEST(Currency, TextsPastTheRangeAreRefusedAtTheLimit)
{
    // Makes a text of n equal digits, nines unless told otherwise.
    const auto digitos = [](int n, char c = '9') { return QString(n, QLatin1Char(c)); };
    struct Case {
        QString text;
        bool ok;
        qint64 raw;
    };
    // The largest raw value is 9223372036854775807, so 922337203685477.5807 is the last amount
    // accepted and one ten-thousandth more is refused. Fourteen nines still fit once multiplied by
    // 10000; sixteen do not.
    const Case decimal[] = {
        {digitos(13), true, 99999999999990000},
        {u'-' + digitos(13) + u".9999"_s, true, -99999999999999999},
        {digitos(14), true, 999999999999990000},
        {u"922337203685477.5807"_s, true, std::numeric_limits<qint64>::max()},
        {u"922337203685477.5808"_s, false, 0},
        {digitos(16), false, 0},
        {u"1234567890123456789"_s, false, 0},
        {digitos(19), false, 0},
        {digitos(20), false, 0},
        {u'-' + digitos(20), false, 0},
        {digitos(400), false, 0},
        {u'1' + digitos(399, '0') + u".5"_s, false, 0},
        {u"0."_s + digitos(5), false, 0},
        {u"0."_s + digitos(20), false, 0},
        {u"1."_s + digitos(400), false, 0},
        {digitos(400) + u'.' + digitos(400), false, 0},
    };
    for (const Case &c : decimal) {
        TKVCurrency v = TKVCurrency::FromRaw(-1);
        // A failure shows the size and the first 40 characters, since some of these texts run to
        // hundreds.
        EXPECT_EQ(TKVCurrency::TryParseDecimal(c.text, v), c.ok)
            << c.text.size() << " " << c.text.left(40).toStdString();
        EXPECT_EQ(v.Raw(), c.ok ? c.raw : -1) << c.text.left(40).toStdString();
    }
    // The Brazilian parser keeps the same limit: the last text is correctly grouped, but its 10^18
    // is far past the largest amount, about 9.22 x 10^14.
    for (const QString &t : {digitos(20), digitos(400), u"1.000.000.000.000.000.000,00"_s}) {
        TKVCurrency v;
        EXPECT_FALSE(TKVCurrency::TryParse(t, v)) << t.left(40).toStdString();
    }
    // The error quotes the refused text whole, however long it is.
    EXPECT_EQ(ErrorMessage([&] { TKVCurrency::ParseDecimal(digitos(400)); }), u"Valor inválido: "_s + digitos(400));

    // The database's and the files' decimal texts with an exponent: rounded to the plain
    // form first, and that form refused past the range.
    const Case exponent[] = {
        {u"1E14"_s, true, 1000000000000000000},
        {u"-1.5e3"_s, true, -15000000},
        {u"1E-400"_s, true, 0},
        {u"1E-5"_s, true, 0},
        {u"9.22337203685477E14"_s, true, 9223372036854770000},
        {u"1E15"_s, false, 0},
        {u"1E18"_s, false, 0},
        {u"1E19"_s, false, 0},
        {u"1E20"_s, false, 0},
        {u"-1E20"_s, false, 0},
        {u"1E400"_s, false, 0},
        {u"9.99E999"_s, false, 0},
    };
    // 1E14 becomes 10^18 ten-thousandths and fits, while 1E15 would need 10^19, above the limit of
    // about 9.22 x 10^18. 1E-5 rounds to zero and is accepted, unlike the plain "0.00001", which
    // the decimal parser refuses for its fifth decimal.
    for (const Case &c : exponent) {
        TKVCurrency v = TKVCurrency::FromRaw(-1);
        EXPECT_EQ(KVDataAmount::TryFromVariant(QVariant(c.text), v), c.ok) << c.text.toStdString();
        EXPECT_EQ(v.Raw(), c.ok ? c.raw : -1) << c.text.toStdString();
    }
}

TEST(Currency, ArithmeticIsExact)
{
    // Ten thousand additions of 0,01 stay exactly 100,00.
    TKVCurrency sum;
    // One cent is 100 ten-thousandths, so ten thousand of them make 1000000, exactly 100,00. Added
    // as doubles, the cents would gather error because 0.01 has no exact binary form.
    const TKVCurrency cent = TKVCurrency::Parse(QStringLiteral("0,01"));
    for (int i = 0; i < 10000; ++i)
        sum += cent;
    EXPECT_EQ(sum, TKVCurrency::FromInteger(100));
    // 1000 plus 2000 ten-thousandths is exactly 3000, whereas the doubles 0.1 and 0.2 do not add
    // up to 0.3.
    EXPECT_EQ(TKVCurrency::Parse("0,1") + TKVCurrency::Parse("0,2"), TKVCurrency::Parse("0,3"));
    EXPECT_EQ(TKVCurrency::Parse("10,00") - TKVCurrency::Parse("10,01"), TKVCurrency::Parse("-0,01"));
    EXPECT_EQ(TKVCurrency::Parse("1,2345") * 3, TKVCurrency::Parse("3,7035"));
    EXPECT_EQ(-TKVCurrency::Parse("5"), TKVCurrency::Parse("-5"));
    EXPECT_LT(TKVCurrency::Parse("-1"), TKVCurrency());
    // A result outside the 64-bit range raises an error and never wraps around to a wrong amount.
    EXPECT_THROW(TKVCurrency::FromRaw(std::numeric_limits<qint64>::max()) + TKVCurrency::FromRaw(1), EKVError);
    EXPECT_THROW(TKVCurrency::FromRaw(std::numeric_limits<qint64>::max() / 2) * 3, EKVError);
    // The smallest 64-bit integer has no positive counterpart, so even a change of sign can
    // overflow.
    EXPECT_THROW(-TKVCurrency::FromRaw(std::numeric_limits<qint64>::min()), EKVError);
}

TEST(Currency, RoundsAndFormats)
{
    struct Case {
        const char *text;
        int decimals;
        // The expected texts, in order: with thousands dots, without them, and with a decimal
        // point for data.
        const char *rounded;
        const char *plain;
        const char *decimal;
    };
    // Ties are real here because the amounts are exact: 0,135 is 13.5 cents and goes to 14, -0,125
    // is 12.5 and goes to 12. -0,0049 rounds to zero and loses its sign. 999,995 carries up to
    // 1000, which then gains a thousands dot.
    const Case cases[] = {
        {"1234567,125", 2, "1.234.567,12", "1234567,12", "1234567.12"}, // tie to even
        {"0,135", 2, "0,14", "0,14", "0.14"},
        {"-0,125", 2, "-0,12", "-0,12", "-0.12"},
        {"-0,0049", 2, "0,00", "0,00", "0.00"},
        {"999,995", 2, "1.000,00", "1000,00", "1000.00"},
        {"12,3456", 4, "12,3456", "12,3456", "12.3456"},
        {"2,5", 0, "2", "2", "2"},
        {"-999999999999,99", 2, "-999.999.999.999,99", "-999999999999,99", "-999999999999.99"},
        {"-123,4", 2, "-123,40", "-123,40", "-123.40"},
        {"1000", 1, "1.000,0", "1000,0", "1000.0"},
    };
    for (const Case &c : cases) {
        const TKVCurrency v = TKVCurrency::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(v.ToString(c.decimals), QString::fromUtf8(c.rounded)) << c.text;
        // The false leaves out the thousands dots.
        EXPECT_EQ(v.ToString(c.decimals, false), QString::fromUtf8(c.plain)) << c.text;
        EXPECT_EQ(v.ToDecimalText(c.decimals), QString::fromUtf8(c.decimal)) << c.text;
    }
    EXPECT_EQ(TKVCurrency::Parse("0,125").RoundTo(2), TKVCurrency::Parse("0,12"));
    // The double sum is slightly above 0.3; rounding to four decimals on entry removes that
    // excess.
    EXPECT_EQ(TKVCurrency::FromDouble(0.1 + 0.2), TKVCurrency::Parse("0,3"));
    // The size of this amount is one more than the largest positive integer, so its text cannot be
    // made by simply negating the raw value first.
    EXPECT_EQ(TKVCurrency::FromRaw(std::numeric_limits<qint64>::min()).ToString(4, false),
              QStringLiteral("-922337203685477,5808"));
    // Four decimals are all that is stored, so asking for five is an error.
    EXPECT_THROW(TKVCurrency().ToString(5), EKVError);
    // A double far beyond the range is refused before it can become an integer.
    EXPECT_THROW(TKVCurrency::FromDouble(1e300), EKVError);
}

} // namespace system_numeric_test
