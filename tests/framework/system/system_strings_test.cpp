/*
 * Pins down the text helpers of KVString as pairs of input and expected result: comparing and
 * trimming, splitting delimited records, filling to a width, edit masks, and reading numbers,
 * dates and amounts. The larger groups are tables of cases whose loop prints the input on failure,
 * so the failing row is known. Unreadable numbers and dates come back as zero, while ToAmount
 * throws when a value is out of range or too many decimals are asked for. Several readers treat
 * the same text differently, so a change in one table says nothing about the others.
 */
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"

#include <gtest/gtest.h>

namespace system_strings_test {

using namespace KVString;

namespace {
// The literals hold accented letters as UTF-8; read as Latin-1, each would become two characters.
QString s(const char *text) { return QString::fromUtf8(text); }
} // namespace

TEST(Strings, TrimEmptyAndComparisons)
{
    EXPECT_EQ(Trim(s("\t a b \r\n")), s("a b"));
    EXPECT_TRUE(Empty(s(" \t ")));
    EXPECT_FALSE(Empty(s(" x ")));
    // Counts characters: the same text takes six bytes in UTF-8.
    EXPECT_EQ(Length(s("ação")), 4);
    EXPECT_TRUE(Equals(s(" abc"), s("ABC ")));
    EXPECT_TRUE(Equals(s(""), s("   ")));
    EXPECT_TRUE(Equals(s("ação"), s("AÇÃO")));
    EXPECT_FALSE(Equals(s("abc"), s("abd")));
    EXPECT_TRUE(Startswith(s("Relatório"), s("rel")));
    // Unlike Equals, which drops outer blanks, Startswith ignores case but takes a leading blank
    // as part of the prefix.
    EXPECT_FALSE(Startswith(s("Relatório"), s(" rel")));
    EXPECT_TRUE(Endswith(s("arquivo.XML"), s(".xml")));
    EXPECT_EQ(Replace(s("aXbxc"), s("x"), s("-")), s("a-b-c"));
    EXPECT_EQ(ToUpper(s("ação")), s("AÇÃO"));
    EXPECT_EQ(ToLower(s("ÉDITO")), s("édito"));
}

TEST(Strings, SplitTable)
{
    struct Case {
        const char *text;
        char delimiter;
        QStringList expected;
    };
    // Quotes hide the delimiter and a doubled quote inside them stands for one. A trailing
    // delimiter opens a last empty field, so ";" gives two fields, but empty text gives none. A
    // quote left open runs to the end of the text.
    const Case cases[] = {
        {"a;\"b;c\";", ';', {"a", "b;c", ""}},
        {"", ';', {}},
        {" a ; b ", ';', {" a ", " b "}},
        {"a;;b", ';', {"a", "", "b"}},
        {";", ';', {"", ""}},
        {"\"x\"\"y\";z", ';', {"x\"y", "z"}},
        {"1,2,\"3,4\"", ',', {"1", "2", "3,4"}},
        {"\"open;end", ';', {"open;end"}},
    };
    for (const Case &c : cases) {
        // The old entry shows that Split replaces the contents of the list and does not append to
        // them.
        QStringList sl{QStringLiteral("old")};
        Split(s(c.text), sl, QLatin1Char(c.delimiter));
        EXPECT_EQ(sl, c.expected) << c.text;
    }
    QStringList sl;
    Split(s("a;b"), sl);
    EXPECT_EQ(sl, (QStringList{"a", "b"}));
}

TEST(Strings, RemoveLastEmptyFieldsKeepsTheMinimum)
{
    QStringList sl{"a", "", " ", "", ""};
    // Five fields lose one empty field and stop at the minimum of four. With a minimum of 0 the
    // next call drops one more and stops at " ", because a blank is not an empty field; the empty
    // field in the middle is out of reach.
    RemoveLastEmptyFields(sl, 4);
    EXPECT_EQ(sl, (QStringList{"a", "", " ", ""}));
    RemoveLastEmptyFields(sl, 0);
    EXPECT_EQ(sl, (QStringList{"a", "", " "}));
}

TEST(Strings, XParamFields)
{
    // Fields count from 1, and a position outside the text, such as 0 or 4 here, gives an empty
    // text.
    EXPECT_EQ(XParamStr(2, s("a;b;c")), s("b"));
    EXPECT_EQ(XParamStr(4, s("a;b;c")), s(""));
    EXPECT_EQ(XParamStr(0, s("a;b;c")), s(""));
    EXPECT_EQ(XParamStr(1, s(" a ;b")), s(" a "));
    EXPECT_EQ(XParamCount(s("   ")), 0);
    EXPECT_EQ(XParamCount(s("a;;")), 3);
    EXPECT_EQ(XParamCount(s("a")), 1);
}

TEST(Strings, FillingTable)
{
    EXPECT_EQ(StrZero(s("45"), 6), s("000045"));
    // Text that is not all digits once trimmed counts as zero, so "4 5" and "-5" both fill to
    // "000". Text longer than the width is kept whole.
    EXPECT_EQ(StrZero(s("4 5"), 3), s("000"));
    EXPECT_EQ(StrZero(s(" 45 "), 3), s("045"));
    EXPECT_EQ(StrZero(s("1234567"), 3), s("1234567"));
    EXPECT_EQ(StrZero(s("-5"), 3), s("000"));
    // The number is the length of the result and not the count of repeats: "ab" to 5 gives two
    // copies and a half.
    EXPECT_EQ(Replicate(s("ab"), 5), s("ababa"));
    EXPECT_EQ(Replicate(s("*"), 3), s("***"));
    EXPECT_EQ(Replicate(s("*"), 0), s(""));
    EXPECT_EQ(Replicate(s("*"), -2), s(""));
    EXPECT_EQ(Space(3), s("   "));
    // The fill goes to the right of the text, which is trimmed first and not cut when it is
    // already longer than the width.
    EXPECT_EQ(PadLeft(s("ab"), 5, s("*")), s("ab***"));
    EXPECT_EQ(PadLeft(s(" abcdef "), 3, s("*")), s("abcdef"));
    EXPECT_EQ(QuotedStr(s(" O'Neil "), s("'")), s("'O'Neil'"));
    // Positions count from 1: in "202304", two characters from position 5 are the month. A count
    // running past the end takes what is left.
    EXPECT_EQ(Substring(s("202304"), 5, 2), s("04"));
    EXPECT_EQ(Substring(s("abc"), 2, 10), s("bc"));
    EXPECT_EQ(Substring(s("abc"), 4, 1), s(""));
    EXPECT_EQ(CountOcurrs(s(";"), s("a;b;;c")), 3);
    EXPECT_EQ(WordCount(s("  ")), 0);
    // Each blank between words ends one, so the double blank adds an empty word: um, dois, an
    // empty one, tres.
    EXPECT_EQ(WordCount(s(" um dois  tres ")), 4);
}

TEST(Strings, CharacterClasses)
{
    struct Case {
        const char *text;
        bool numeric;
        bool decimal;
        bool string;
    };
    // The comma is the decimal mark here, so "12.5" is no decimal, while an exponent is accepted.
    // A leading blank passes as decimal but not as numeric. Empty text counts as a string, and
    // accented letters do not.
    const Case cases[] = {
        {"0123", true, true, false},
        {"", false, false, true},
        {" 12", false, true, false},
        {"1 2", false, false, false},
        {"12,5", false, true, false},
        {"-12,5", false, true, false},
        {"12.5", false, false, false},
        {"1.234,5", false, false, false},
        {"1e3", false, true, false},
        {"abcXYZ", false, false, true},
        {"ação", false, false, false},
        {"AB1", false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsNumeric(s(c.text)), c.numeric) << c.text;
        EXPECT_EQ(IsDecimal(s(c.text)), c.decimal) << c.text;
        EXPECT_EQ(IsString(s(c.text)), c.string) << c.text;
    }
    EXPECT_EQ(RetornaNumerico(s("11.222.333/0001-81")), s("11222333000181"));
    EXPECT_EQ(RetornaNumerico(s("abc")), s(""));
}

TEST(Strings, RemoveAccentsFollowsTheTable)
{
    EXPECT_EQ(RemoveAccents(s("Ação")), s("Acao"));
    EXPECT_EQ(RemoveAccents(QString::fromUtf16(u"n\u00BA 5, 2\u00AA")), s("n. 5, 2."));
    EXPECT_EQ(RemoveAccents(s("àâêôûãõáéíóúçü")), s("aaeouaoaeioucu"));
    EXPECT_EQ(RemoveAccents(QString::fromUtf16(
                  u"\u00C0\u00C2\u00CA\u00D4\u00DB\u00C3\u00D5\u00C1\u00C9\u00CD\u00D3\u00DA\u00C7\u00DC")),
              s("AAEOUAOAEIOUCU"));
    // Accented letters outside the table are left as they are.
    EXPECT_EQ(RemoveAccents(s("èìòñî")), s("èìòñî"));
}

TEST(Strings, FormatMaskTable)
{
    struct Case {
        TFormatMask mask;
        const char *raw;
        const char *text;
    };
    // The raw characters fill the mask from the left while its literals are put in between:
    // "202304" becomes "2023", the slash, then "04". The plate mask also turns letters into
    // capitals.
    const Case cases[] = {
        {TFormatMask::fmRegistroANS, "123456", "12345-6"},
        {TFormatMask::fmCNPJ, "11222333000181", "11.222.333/0001-81"},
        {TFormatMask::fmCPF, "12345678909", "123.456.789-09"},
        {TFormatMask::fmCEP, "01310100", "01310-100"},
        {TFormatMask::fmTelefone, "1133334444", "(11) 3333-4444"},
        {TFormatMask::fmTrimestre, "202304", "2023/04"},
        {TFormatMask::fmHora, "235959", "23:59:59"},
        {TFormatMask::fmHoraCurta, "2359", "23:59"},
        {TFormatMask::fmPlaca, "abc1234", "ABC-1234"},
        // Short input: missing positions show the blank, literals stay.
        {TFormatMask::fmTrimestre, "2023", "2023/  "},
        {TFormatMask::fmCPF, "123", "123.   .   -  "},
        {TFormatMask::fmRegistroANS, "", "     - "},
        // Long input is cut; a character that does not fit shows a blank.
        {TFormatMask::fmHoraCurta, "235959", "23:59"},
        {TFormatMask::fmCEP, "0131a100", "0131 -100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatMask(s(c.raw), c.mask), s(c.text)) << c.raw;
    // Without a blank field the mask shows '_' in empty positions.
    EXPECT_EQ(ApplyEditMask(s("12345"), s("####/##;0")), s("1234/5_"));
    // The backslash makes # a literal instead of a position to fill, and < is a directive that
    // takes no place in the output.
    EXPECT_EQ(ApplyEditMask(s("ab"), s("\\#<LL")), s("#ab"));
}

TEST(Strings, Conversions)
{
    EXPECT_EQ(GetMessage({"a", "b", "c"}), s("a, b, c"));
    EXPECT_EQ(GetMessage({}), s(""));
    for (const char *t : {"S", "s", "sim", "SIM", "True", "true"})
        EXPECT_TRUE(ToBoolean(s(t))) << t;
    // The text is not trimmed, so " S" is false although "S" is true.
    for (const char *t : {"1", "N", "", " S", "yes"})
        EXPECT_FALSE(ToBoolean(s(t))) << t;
    EXPECT_EQ(ToInteger(s(" 42 ")), 42);
    EXPECT_EQ(ToInteger(s("-7")), -7);
    EXPECT_EQ(ToInteger(s("4,2")), 0);
    EXPECT_EQ(ToInteger(s("")), 0);
    // Beyond the 32-bit range the result is 0, not the nearest limit.
    EXPECT_EQ(ToInteger(s("99999999999")), 0);
    EXPECT_DOUBLE_EQ(ToFloat(s("1234,567")), 1234.57);
    EXPECT_DOUBLE_EQ(ToFloat(s("1234,567"), 1), 1234.6);
    // A half goes to the even neighbour: 0,5 gives 0 and 1,5 below gives 2. The comparison treats
    // -0.0 and 0.0 as equal, so the sign of the zero is not checked.
    EXPECT_DOUBLE_EQ(ToFloat(s("-0,5"), 0), -0.0);
    EXPECT_DOUBLE_EQ(ToFloat(s("1,5"), 0), 2.0);
    EXPECT_DOUBLE_EQ(ToFloat(s("x")), 0);
    EXPECT_DOUBLE_EQ(ToFloat(s("1.234,5")), 0);
}

TEST(Strings, ToAmountReadsTheTextsOwnDecimalValue)
{
    // The expected amount is text too and goes through ParseDecimal, so no binary double takes
    // part in the comparison.
    struct Case {
        const char *text;
        int decimals;
        const char *amount;
    };
    // clang-format off
    const Case cases[] = {
        {"1234,567", 2, "1234.57"},
        {"1234,567", 1, "1234.6"},
        {"1,5",      0, "2"},
        {"-0,5",     0, "0"},
        {"0,125",    2, "0.12"},  // a true half goes to the even cent
        {"0,165",    2, "0.16"},  // also where the nearest binary number lies above the half
        {"0,135",    2, "0.14"},
        {" 12,5e2 ", 2, "1250"},
        {"1e-400",   2, "0"},
        {"x",        2, "0"},
        {"1.234,5",  2, "0"},
        {"",         2, "0"},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(ToAmount(s(c.text), c.decimals), TKVCurrency::ParseDecimal(s(c.amount))) << c.text;
    // A value too small, like 1e-400 above, rounds to 0, but one too large throws, so it cannot
    // pass for a real zero.
    for (const char *beyond : {"1e15", "-1e400"})
        EXPECT_THROW(ToAmount(s(beyond)), EKVError) << beyond;
    EXPECT_THROW(ToAmount(s("1"), 5), EKVError);
}

TEST(Strings, ToDateReadsShortAndXmlForms)
{
    const TDateTime march5 = KVDate::EncodeDate(2024, 3, 5);
    EXPECT_DOUBLE_EQ(ToDate(s("2024-03-05")), march5);
    EXPECT_DOUBLE_EQ(ToDate(s("05/03/2024")), march5);
    EXPECT_DOUBLE_EQ(ToDate(s("5/3/2024")), march5);
    EXPECT_DOUBLE_EQ(ToDate(s("2024-03-05T10:30:00")), march5);
    // A month or day that does not exist gives 0 and does not roll over into the next one.
    EXPECT_DOUBLE_EQ(ToDate(s("2024-13-05")), 0);
    EXPECT_DOUBLE_EQ(ToDate(s("31/02/2024")), 0);
    EXPECT_DOUBLE_EQ(ToDate(s("   ")), 0);
    EXPECT_DOUBLE_EQ(ToDate(s("abc")), 0);
}

TEST(Strings, CorrigirDecimalTable)
{
    // The last mark is the decimal one and extra digits are cut, not rounded: "0,999" gives
    // "0,99". A whole number gains ",00", but a single decimal is not filled up to two.
    const std::pair<const char *, const char *> cases[] = {
        {"1.234,567", "1234,56"},
        {"1,234.5", "1234,5"},
        {"12", "12,00"},
        {"abc", "0"},
        {"1 234,5", "1234,5"},
        {"0,999", "0,99"},
        {"-3.5", "-3,5"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CorrigirDecimal(s(in)), s(out)) << in;
}

TEST(Strings, ToCurrencyTakesTheLastMarkAsDecimalAndCutsTheRest)
{
    // A lone mark is the decimal one even before three digits, so "1.234" is 1.23 and not a
    // thousand. Cutting goes towards zero, also for negatives. The same mark repeated with no
    // other after it, as in "1,2,3", makes the text unreadable.
    const std::pair<const char *, const char *> cases[] = {
        {"1.234,56", "1234.56"},
        {"1,234.56", "1234.56"},
        {"1234.56", "1234.56"},
        {"12,345", "12.34"},
        {"1.234", "1.23"},
        {"-12,999", "-12.99"},
        {"150", "150.00"},
        {" 1 234,5 ", "1234.50"},
        {",5", "0.50"},
        {"5,", "5.00"},
        {"+7", "7.00"},
        // Still no number: 0.
        {"", "0.00"},
        {"-", "0.00"},
        {",", "0.00"},
        {"abc", "0.00"},
        {"1e5", "0.00"},
        {"12a,50", "0.00"},
        {"1,2,3", "0.00"},
        {"99999999999999999999,00", "0.00"},
    };
    for (const auto &[in, cents] : cases)
        EXPECT_EQ(ToCurrency(QString::fromUtf8(in)).ToDecimalText(2), s(cents)) << in;
}

TEST(Strings, StringValueParserTable)
{
    // Parentheses and a trailing minus both become a leading minus, and a trailing plus moves to
    // the front as well. The currency sign is dropped in either case.
    const std::pair<const char *, const char *> cases[] = {
        {"R$ 1.234,56", "1234,56"},
        {"(1.234,56)", "-1234,56"},
        {"1,234.56-", "-1234,56"},
        {"1234", "1234"},
        {"  ", "0"},
        {"r$10,5+", "+10,5"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(StringValueParser(s(in)), s(out)) << in;
}

} // namespace system_strings_test
