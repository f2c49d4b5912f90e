/*
 * Pins down the order KVDataOrder::Compare gives two values of a column, for amounts, whole
 * numbers, dates, texts and columns of no known kind. KindOf turns a type name into the kind that
 * Compare is then told to use. Most tests pass a shuffled list to sorted, which tests the
 * comparison for consistency and returns the values' texts, so values of different types can be
 * checked against one expected list. Under the amount and date kinds an empty value comes first
 * and a text that cannot be read as that kind comes last.
 */
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_order.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_date.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <gtest/gtest.h>

namespace data_order_test {

namespace {

// The values' texts in the order Compare gives, checking on the way that the
// order is one: Compare of a pair is the opposite of Compare of the pair turned,
// and each value takes its place among all the others consistently.
QStringList sorted(QVariantList values, TKVDataType kind)
{
    // Each value also meets itself, and only 0 is its own opposite, so Compare of a value with
    // itself must be 0. The sizes have to match as well: -2 one way and 1 the other would fail.
    // The sort below depends on this symmetry.
    for (const QVariant &a : values)
        for (const QVariant &b : values)
            EXPECT_EQ(KVDataOrder::Compare(a, b, kind), -KVDataOrder::Compare(b, a, kind))
                << a.toString().toStdString() << " / " << b.toString().toStdString();
    // A stable sort leaves values that compare as equal in the order they were given, so the
    // expected list is definite even with ties.
    std::stable_sort(values.begin(), values.end(), [kind](const QVariant &a, const QVariant &b) {
        return KVDataOrder::Compare(a, b, kind) < 0;
    });
    // Sorting compares only some of the pairs. Going through each later value again catches a
    // circle, such as a before b, b before c and c before a, that a sort would hide. Equal values
    // may stand side by side, hence at most 0.
    for (qsizetype i = 0; i < values.size(); ++i)
        for (qsizetype j = i + 1; j < values.size(); ++j)
            EXPECT_LE(KVDataOrder::Compare(values[i], values[j], kind), 0)
                << values[i].toString().toStdString() << " / " << values[j].toString().toStdString();
    QStringList out;
    // The texts are those of the values themselves, not of what Compare read from them: R$ 2,00
    // stays as written and a null value gives an empty text.
    for (const QVariant &v : values)
        out << v.toString();
    return out;
}

// Wraps the texts as they are, so it is left to Compare to read a number or a date out of each
// one.
QVariantList texts(const QStringList &list)
{
    QVariantList out;
    for (const QString &t : list)
        out << t;
    return out;
}

// Builds the exact amount from a text with a decimal point, without passing through a double, so
// the last of the four decimals is kept.
QVariant amount(const char *decimal)
{
    return KVDataAmount::ToVariant(TKVCurrency::ParseDecimal(QLatin1String(decimal)));
}

} // namespace

TEST(DataOrder, KindsOfTheTypeNamesOfDataSetsAndGrids)
{
    // Float columns are ordered as amounts too, so a binary column and an exact one follow the
    // same rules. The case of the name does not matter.
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("Float")), TKVDataType::Currency);
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("currency")), TKVDataType::Currency);
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("FMTBcd")), TKVDataType::Currency);
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("Integer")), TKVDataType::Integer);
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("LargeInt")), TKVDataType::Integer);
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("Date")), TKVDataType::Date);
    // A column with a time has the same kind as one without, so ordering by Date has to take the
    // time of day into account.
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("DateTime")), TKVDataType::Date);
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("Boolean")), TKVDataType::Boolean);
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("String")), TKVDataType::String);
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("Memo")), TKVDataType::String);
    // A missing name and a type without an order of its own both give Unknown; Compare then goes
    // by the values themselves.
    EXPECT_EQ(KVDataOrder::KindOf(QString()), TKVDataType::Unknown);
    EXPECT_EQ(KVDataOrder::KindOf(QStringLiteral("Blob")), TKVDataType::Unknown);
}

TEST(DataOrder, AmountsByValueWithNegativesAndEitherTextForm)
{
    // By their text these would be "-0,50" "-1.234,56" "-5" "" "0" "1.234,56" "10" "9".
    const QStringList shown = {QStringLiteral("10"),
                               QStringLiteral("-5"),
                               QStringLiteral("9"),
                               QStringLiteral("1.234,56"),
                               QStringLiteral(""),
                               QStringLiteral("-1.234,56"),
                               QStringLiteral("0"),
                               QStringLiteral("-0,50"),
                               QStringLiteral("n/d"),
                               QStringLiteral("R$ 2,00"),
                               QStringLiteral("12,5%")};
    // Points are read as thousands marks and the comma as the decimal mark, so 1.234,56 comes
    // after 12,5%. The currency sign and the percent sign do not count: these two texts stand at 2
    // and 12.5. The empty text goes before the lowest negative, and n/d, which is no number, goes
    // after the largest.
    EXPECT_EQ(sorted(texts(shown), TKVDataType::Currency),
              (QStringList{QString(),
                           QStringLiteral("-1.234,56"),
                           QStringLiteral("-5"),
                           QStringLiteral("-0,50"),
                           QStringLiteral("0"),
                           QStringLiteral("R$ 2,00"),
                           QStringLiteral("9"),
                           QStringLiteral("10"),
                           QStringLiteral("12,5%"),
                           QStringLiteral("1.234,56"),
                           QStringLiteral("n/d")}));
    // The same for the database's decimal text and for Float.
    EXPECT_EQ(sorted(texts({QStringLiteral("10.5"),
                            QStringLiteral("-5"),
                            QStringLiteral("9.75"),
                            QStringLiteral("-1234.5"),
                            QStringLiteral("100")}),
                     TKVDataType::Float),
              (QStringList{QStringLiteral("-1234.5"),
                           QStringLiteral("-5"),
                           QStringLiteral("9.75"),
                           QStringLiteral("10.5"),
                           QStringLiteral("100")}));
    // Exact amounts, whole and binary numbers and texts of a column side by side.
    const QVariantList mixed = {amount("10"),
                                QVariant(-5),
                                QVariant(9.5),
                                QStringLiteral("-7,25"),
                                amount("-0.0001"),
                                QVariant(qlonglong(3)),
                                QVariant(),
                                amount("0.0001")};
    // Text, integer, double and exact amount are brought to one scale: -7.25 from a text, -5 from
    // an int, then the two amounts on either side of zero, 3 from a 64-bit integer, 9.5 from a
    // double and 10 from an amount. The null value is first.
    EXPECT_EQ(sorted(mixed, TKVDataType::Currency),
              (QStringList{QString(),
                           QStringLiteral("-7,25"),
                           QStringLiteral("-5"),
                           QStringLiteral("-0.0001"),
                           QStringLiteral("0.0001"),
                           QStringLiteral("3"),
                           QStringLiteral("9.5"),
                           QStringLiteral("10")}));
    // Amounts a binary number cannot tell apart stay apart.
    EXPECT_LT(KVDataOrder::Compare(amount("922337203685.4774"), amount("922337203685.4775"), TKVDataType::Currency), 0);
    // The shown form and the exact amount are equal when their values are; the thousands mark and
    // the closing zero make no difference.
    EXPECT_EQ(KVDataOrder::Compare(QStringLiteral("1.234,50"), amount("1234.5"), TKVDataType::Currency), 0);
}

TEST(DataOrder, IntegersByValue)
{
    // In a column of whole numbers the point in 1.234 marks thousands, so it is 1234 and comes
    // after 100. Read as a decimal it would fall between 0 and 3.
    EXPECT_EQ(sorted(texts({QStringLiteral("100"),
                            QStringLiteral("20"),
                            QStringLiteral("-3"),
                            QStringLiteral("3"),
                            QStringLiteral("1.234"),
                            QStringLiteral("0")}),
                     TKVDataType::Integer),
              (QStringList{QStringLiteral("-3"),
                           QStringLiteral("0"),
                           QStringLiteral("3"),
                           QStringLiteral("20"),
                           QStringLiteral("100"),
                           QStringLiteral("1.234")}));
    // Integers of different widths and signs are mixed on purpose. 9000000000 does not fit in 32
    // bits, so narrowing the values before comparing them would misplace it.
    EXPECT_EQ(sorted({QVariant(350950), QVariant(qlonglong(9000000000LL)), QVariant(uint(7)), QVariant(short(-2))},
                     TKVDataType::Integer),
              (QStringList{
                  QStringLiteral("-2"), QStringLiteral("7"), QStringLiteral("350950"), QStringLiteral("9000000000")}));
    // Whole numbers beyond an amount's range still by value.
    EXPECT_LT(KVDataOrder::Compare(QVariant(qlonglong(-9000000000000000000LL)), QVariant(1), TKVDataType::Integer), 0);
    // The unsigned value is above the largest signed 64-bit number, 9223372036854775807. Converted
    // to signed it would turn negative and come out smaller than the other one.
    EXPECT_GT(KVDataOrder::Compare(QVariant(qulonglong(18000000000000000000ULL)),
                                   QVariant(qlonglong(9000000000000000000LL)),
                                   TKVDataType::Integer),
              0);
}

// Texts are read day first, with one or two digits for day and month, and with an optional time,
// with or without seconds. On 5 February 2024 the text without a time comes first, then 09:15:30,
// then 14:30. The empty text leads and the text that is no date ends the list.
TEST(DataOrder, DatesByDayMonthAndYear)
{
    // By their text: "01/02/2024" "05/02/2024" "15/01/2024" "31/12/2023".
    EXPECT_EQ(sorted(texts({QStringLiteral("15/01/2024"),
                            QStringLiteral("01/02/2024"),
                            QStringLiteral("31/12/2023"),
                            QStringLiteral("05/02/2024 14:30"),
                            QStringLiteral("05/02/2024"),
                            QString(),
                            QStringLiteral("5/2/2024 09:15:30"),
                            QStringLiteral("sem data"),
                            QStringLiteral("1/1/2024")}),
                     TKVDataType::Date),
              (QStringList{QString(),
                           QStringLiteral("31/12/2023"),
                           QStringLiteral("1/1/2024"),
                           QStringLiteral("15/01/2024"),
                           QStringLiteral("01/02/2024"),
                           QStringLiteral("05/02/2024"),
                           QStringLiteral("5/2/2024 09:15:30"),
                           QStringLiteral("05/02/2024 14:30"),
                           QStringLiteral("sem data")}));
    // Dates themselves, the program's date numbers, ISO texts and months.
    const QVariantList values = {QVariant(QDate(2024, 3, 1)),
                                 QVariant(KVDate::FromQDate(QDate(2023, 6, 30))),
                                 QStringLiteral("2024-02-29"),
                                 QStringLiteral("02/2024"),
                                 QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 0))),
                                 QVariant(QDate())};
    // The expected order is the invalid date, 30 June 2023 given as a number, the month 02/2024,
    // 29 February without a time, the same day at noon, and 1 March. The month alone is placed
    // before its 29th day.
    QStringList order = sorted(values, TKVDataType::Date);
    // The number and the last two values have their texts made by Qt here too, so the check does
    // not depend on how Qt writes a date or a date with a time.
    EXPECT_EQ(order,
              (QStringList{QString(),
                           QString::number(KVDate::FromQDate(QDate(2023, 6, 30))),
                           QStringLiteral("02/2024"),
                           QStringLiteral("2024-02-29"),
                           values[4].toString(),
                           values[0].toString()}));
    // The empty date (30/12/1899) is no date: first.
    EXPECT_LT(KVDataOrder::Compare(QVariant(0.0), QStringLiteral("01/01/1900"), TKVDataType::Date), 0);
}

// The names are chosen in near pairs that differ by an accent, by case or by a late letter, so
// that an order by character codes would fail.
TEST(DataOrder, TextsInPortugueseOrder)
{
    // By their characters: "Abel" "Avó" "Bento" "Suzano" ... "avó" "caça" "cacau" ... "Ágata" "Érica".
    const QStringList names = {QStringLiteral("Suzano"),
                               QStringLiteral("São Bento"),
                               QStringLiteral("Suzanápolis"),
                               QStringLiteral("árvore"),
                               QStringLiteral("Abel"),
                               QStringLiteral("Ágata"),
                               QStringLiteral("Avó"),
                               QStringLiteral("avó"),
                               QStringLiteral("Bento"),
                               QStringLiteral("Zé"),
                               QStringLiteral("Érica"),
                               QStringLiteral("ema"),
                               QStringLiteral("Ética"),
                               QStringLiteral("cacau"),
                               QStringLiteral("caça"),
                               QStringLiteral("Cabo"),
                               QStringLiteral("Óbidos"),
                               QStringLiteral("oca")};
    // Letters decide first, without accent or case: Ágata stands between Abel and árvore, and
    // caça, read as caca, comes before the longer cacau. Only when the letters are the same does
    // case count, and then the small letter goes first, as in avó before Avó.
    const QStringList expected = {QStringLiteral("Abel"),
                                  QStringLiteral("Ágata"),
                                  QStringLiteral("árvore"),
                                  QStringLiteral("avó"),
                                  QStringLiteral("Avó"),
                                  QStringLiteral("Bento"),
                                  QStringLiteral("Cabo"),
                                  QStringLiteral("caça"),
                                  QStringLiteral("cacau"),
                                  QStringLiteral("ema"),
                                  QStringLiteral("Érica"),
                                  QStringLiteral("Ética"),
                                  QStringLiteral("Óbidos"),
                                  QStringLiteral("oca"),
                                  QStringLiteral("São Bento"),
                                  QStringLiteral("Suzanápolis"),
                                  QStringLiteral("Suzano"),
                                  QStringLiteral("Zé")};
    EXPECT_EQ(sorted(texts(names), TKVDataType::String), expected);
    // Without a known kind, texts must fall back on the same order as in a text column.
    EXPECT_EQ(sorted(texts(names), TKVDataType::Unknown), expected);
    // Codes of a text column keep their text order ("31" before "4"), digits before letters.
    EXPECT_EQ(sorted(texts({QStringLiteral("4"), QStringLiteral("311"), QStringLiteral("31"), QStringLiteral("A1")}),
                     TKVDataType::String),
              (QStringList{QStringLiteral("31"), QStringLiteral("311"), QStringLiteral("4"), QStringLiteral("A1")}));
    // Only the same text is equal.
    EXPECT_NE(KVDataOrder::CompareTexts(QStringLiteral("e\u0301"), QStringLiteral("\u00e9")), 0);
    // The accented letter is one character on both sides here. In the pair above, one side spells
    // it as a letter plus a combining accent: it looks the same but must not compare as equal.
    EXPECT_EQ(KVDataOrder::CompareTexts(QStringLiteral("é"), QStringLiteral("é")), 0);
}

TEST(DataOrder, AColumnOfNoKindOrdersValuesOfOneTypeByValue)
{
    // An exact amount among integers is still compared by value, although no kind is given. By
    // text, 10 would come before 2.5.
    EXPECT_EQ(sorted({QVariant(10), QVariant(-5), QVariant(9), amount("2.5")}, TKVDataType::Unknown),
              (QStringList{QStringLiteral("-5"), QStringLiteral("2.5"), QStringLiteral("9"), QStringLiteral("10")}));
    // In day-first text, 15/01/2024 would come before 31/12/2023; as dates the year decides.
    EXPECT_LT(KVDataOrder::Compare(QVariant(QDate(2023, 12, 31)), QVariant(QDate(2024, 1, 15)), TKVDataType::String),
              0);
    // False goes before true, which agrees with the texts below, where Não goes before Sim.
    EXPECT_LT(KVDataOrder::Compare(QVariant(false), QVariant(true), TKVDataType::Unknown), 0);
    EXPECT_LT(KVDataOrder::Compare(QStringLiteral("Não"), QStringLiteral("Sim"), TKVDataType::Boolean), 0);
}

} // namespace data_order_test
