/*
 * Checks dates kept as a floating day count with the time as the fraction, along with their text
 * forms, and then small helpers for times, booleans and lists. Day zero stands for an empty date,
 * which shapes the conversions: it becomes an invalid QDate and an empty text. The parsers are
 * strict, and the bad texts show which near misses they must refuse.
 */
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_arrays.h"
#include "framework/system/kv_system_boolean.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_time.h"

#include <gtest/gtest.h>

namespace system_date_test {

namespace {
const TDateTime march5 = KVDate::EncodeDate(2024, 3, 5);
}

TEST(Date, DayNumbersFollowTheEpoch)
{
    // Day 0 is 30 December 1899, so 1 January 1900, two days later, is 2.
    EXPECT_DOUBLE_EQ(KVDate::EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(KVDate::EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(march5, 45356);
    EXPECT_EQ(KVDate::Day(march5 + 0.75), 5);
    EXPECT_EQ(KVDate::Month(march5), 3);
    EXPECT_EQ(KVDate::Year(march5), 2024);
    EXPECT_EQ(KVDate::ToQDate(march5), QDate(2024, 3, 5));
    EXPECT_EQ(KVDate::ToQDateTime(march5 + 0.5), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(KVDate::FromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(18, 0))), march5 + 0.75);
    // Before the epoch the time is a positive fraction of a negative day.
    const TDateTime before = KVDate::FromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // 29 December is day -1 and 06:00 is 0.25 of a day, added away from zero: -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(before, -1.25);
    // The day comes from cutting the fraction towards zero. Rounding down would turn -1.25 into
    // -2, which is 28 December.
    EXPECT_EQ(KVDate::ToQDate(before), QDate(1899, 12, 29));
    EXPECT_EQ(KVTime::ToString(before), QStringLiteral("06:00:00"));
    // Zero and the invalid QDate stand for each other in both directions.
    EXPECT_FALSE(KVDate::ToQDate(0).isValid());
    EXPECT_DOUBLE_EQ(KVDate::FromQDate(QDate()), 0);
    EXPECT_FALSE(KVDate::Empty(KVDate::CurrentDate()));
}

TEST(Date, EmptyDateIsAnyTimeOfTheEpochDay)
{
    const TDateTime dec31 = KVDate::EncodeDate(1899, 12, 31);
    EXPECT_TRUE(KVDate::Empty(0));
    EXPECT_TRUE(KVDate::Empty(14.0 / 24));
    // By the rule for negative days, -0.5 is noon of day zero as well, so it is still empty.
    EXPECT_TRUE(KVDate::Empty(-0.5));
    EXPECT_FALSE(KVDate::Empty(dec31));
    EXPECT_EQ(KVDate::ToString(0.5), QString());
    EXPECT_EQ(KVDate::ToString(march5), QStringLiteral("05/03/2024"));
    // Only the day counts: 08:00 and 23:00 of the same date are equal.
    EXPECT_TRUE(KVDate::Equals(march5 + 8.0 / 24, march5 + 23.0 / 24));
    EXPECT_FALSE(KVDate::Equals(march5, march5 + 1));
}

TEST(Date, XmlDates)
{
    EXPECT_EQ(KVDate::ToXMLDate(march5), QStringLiteral("2024-03-05"));
    EXPECT_EQ(KVDate::ToXMLDate(KVDate::EncodeDate(987, 1, 2)), QStringLiteral("0987-01-02"));
    EXPECT_DOUBLE_EQ(KVDate::XMLDateToDate(QStringLiteral("2024-03-05")), march5);
    // "2024-3-5XY" has the ten characters of a good date and "2024-02-30" its exact shape, so
    // neither a check of length nor one of pattern is enough.
    const char *bad[] = {"20240305", "2024-02-30", "2024-3-5XY", "", "2024-03-05 ", "abcd-ef-gh"};
    for (const char *text : bad) {
        try {
            KVDate::XMLDateToDate(QString::fromUtf8(text));
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << text;
        } catch (const EKVError &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Data enviada não está no formato XML(yyyy-mm-dd) ") + QString::fromUtf8(text));
        }
    }
}

TEST(Date, ShortDateParser)
{
    QDate d;
    EXPECT_TRUE(KVDate::TryParseShortDate(QStringLiteral("29/02/2024"), d));
    EXPECT_EQ(d, QDate(2024, 2, 29));
    // 2023 is not a leap year; the others miss the dd/mm/yyyy shape by digits, separators, a
    // trailing blank or letters.
    for (const char *text : {"29/02/2023", "1/1/24", "01-01-2024", "01/01/2024 ", "aa/01/2024", "001/01/2024"})
        EXPECT_FALSE(KVDate::TryParseShortDate(QString::fromUtf8(text), d)) << text;
}

TEST(Time, ToString)
{
    EXPECT_EQ(KVTime::ToString(march5 + 0.5), QStringLiteral("12:00:00"));
    EXPECT_EQ(KVTime::ToString(0), QStringLiteral("00:00:00"));
    // 86399 of 86400 seconds has no exact double, so a conversion that merely cut the fraction
    // could show a second less.
    EXPECT_EQ(KVTime::ToString(march5 + (23 * 3600 + 59 * 60 + 59) / 86400.0), QStringLiteral("23:59:59"));
}

TEST(Boolean, IifAndText)
{
    EXPECT_EQ(KVBoolean::IIF(true, 1, 2), QVariant(1));
    EXPECT_EQ(KVBoolean::IIF(0, QStringLiteral("a"), QStringLiteral("b")), QVariant(QStringLiteral("b")));
    EXPECT_EQ(KVBoolean::IIF(QStringLiteral("True"), 1, 2), QVariant(1));
    EXPECT_EQ(KVBoolean::IIF(QStringLiteral("0"), 1, 2), QVariant(2));
    // A text that is no boolean, or a null value, raises an error; it does not count as false.
    EXPECT_THROW(KVBoolean::IIF(QStringLiteral("talvez"), 1, 2), EKVError);
    EXPECT_THROW(KVBoolean::IIF(QVariant(), 1, 2), EKVError);
    EXPECT_EQ(KVBoolean::ToString(true), QStringLiteral("S"));
    EXPECT_EQ(KVBoolean::ToString(false), QStringLiteral("N"));
}

TEST(Array, MatchAndJoin)
{
    // Blanks around the text and its case are ignored: " sp " matches "SP".
    EXPECT_TRUE(KVArray::MatchStr(QStringLiteral(" sp "), {QStringLiteral("RJ"), QStringLiteral("SP")}));
    EXPECT_FALSE(KVArray::MatchStr(QStringLiteral("MG"), {QStringLiteral("RJ"), QStringLiteral("SP")}));
    EXPECT_FALSE(KVArray::MatchStr(QStringLiteral("MG"), {}));
    EXPECT_TRUE(KVArray::MatchInteger(3, {1, 2, 3}));
    EXPECT_FALSE(KVArray::MatchInteger(4, {1, 2, 3}));
    EXPECT_EQ(KVArray::GetMessage({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
              QStringLiteral("a, b, c"));
    EXPECT_EQ(KVArray::GetMessage({}), QString());
}

} // namespace system_date_test
