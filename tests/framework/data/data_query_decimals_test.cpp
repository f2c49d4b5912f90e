#include "framework/data/kv_data.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace data_query_decimals_test {

using diops::test::TestDatabase;

// Amounts written through bound parameters and read back by the query: the stored
// decimal (the engine's own text) and the value the query gives are the amount written.
TEST(QueryDecimals, ScaledColumnsReadBackAsTheStoredDecimal)
{
    TestDatabase db;
    db.exec({QStringLiteral("create table amounts (id integer not null primary key, money numeric(18,2), rate numeric(18,4))")});
    struct Case {
        const char *money, *moneyText; // NUMERIC(18,2): written and read back, the engine's text
        const char *rate, *rateText;   // NUMERIC(18,4)
    };
    // Fifteen significant digits is what the driver carries through its double: the largest
    // amounts of the schema's DECIMAL(15,2) columns, and their like at four decimals.
    const Case cases[] = {
        {"1234567890.12", "1234567890.12", "1234567890.12", "1234567890.1200"},
        {"0.1", "0.10", "0.1", "0.1000"},
        {"-0.05", "-0.05", "-0.05", "-0.0500"},
        {"0", "0.00", "-0.0001", "-0.0001"},
        {"100", "100.00", "1234567.8901", "1234567.8901"},
        {"9999999999999.99", "9999999999999.99", "99999999999.9999", "99999999999.9999"},
        {"-9999999999999.99", "-9999999999999.99", "-99999999999.9999", "-99999999999.9999"},
        {"4.35", "4.35", "0.29", "0.2900"},
    };
    auto insert = KVData::CreateQuery(QStringLiteral("insert into amounts (id, money, rate) values (:id, :money, :rate)"));
    int id = 0;
    for (const Case &c : cases) {
        insert->SetParam(QStringLiteral("id"), ++id);
        insert->SetParam(QStringLiteral("money"), QString::fromLatin1(c.money));
        insert->SetParam(QStringLiteral("rate"), QString::fromLatin1(c.rate));
        insert->ExecSQL(QStringLiteral("gravar os valores"));
    }
    insert->SetParam(QStringLiteral("id"), ++id);
    insert->SetParam(QStringLiteral("money"), QVariant());
    insert->SetParam(QStringLiteral("rate"), QVariant());
    insert->ExecSQL(QStringLiteral("gravar os valores"));

    auto q = KVData::CreateQuery(QStringLiteral("select id, money, rate, -money as negated, cast(money as varchar(30)) "
                                                "as money_text, cast(rate as varchar(30)) as rate_text "
                                                "from amounts order by id"),
                                 true, QStringLiteral("ler os valores"));
    for (const Case &c : cases) {
        ASSERT_FALSE(q->Eof());
        const QString money = QString::fromLatin1(c.money);
        EXPECT_EQ(q->FieldByName(QStringLiteral("money_text")).toString(), QString::fromLatin1(c.moneyText));
        EXPECT_EQ(q->FieldByName(QStringLiteral("rate_text")).toString(), QString::fromLatin1(c.rateText));
        EXPECT_EQ(q->FieldByName(QStringLiteral("money")).toString(), money);
        EXPECT_EQ(q->FieldByName(QStringLiteral("rate")).toString(), QString::fromLatin1(c.rate));
        // A computed column has the scale of its operand.
        const QString negated = money == QLatin1String("0") ? money
                                : money.startsWith(QLatin1Char('-')) ? money.mid(1)
                                                                     : QLatin1Char('-') + money;
        EXPECT_EQ(q->FieldByName(QStringLiteral("negated")).toString(), negated);
        q->Next();
    }
    ASSERT_FALSE(q->Eof());
    EXPECT_TRUE(q->FieldByName(QStringLiteral("money")).isNull());
    EXPECT_TRUE(q->FieldByName(QStringLiteral("rate")).isNull());
    EXPECT_EQ(q->FieldByName(QStringLiteral("id")).toInt(), id);
}

TEST(QueryDecimals, DecimalTextRoundsExactlyHalvesToEven)
{
    struct Case {
        const char *text;
        int decimals;
        const char *expected; // nullptr: not a number
    };
    const Case cases[] = {
        {"1234567890.1200001", 2, "1234567890.12"},
        {"0.09999999999999999", 2, "0.1"},
        {"-0.049999999999999996", 2, "-0.05"},
        {"9.999999999999999e-06", 6, "0.00001"},
        {"1e+14", 2, "100000000000000"},
        {"123456789012.34561", 4, "123456789012.3456"},
        {"0.125", 2, "0.12"},
        {"0.135", 2, "0.14"},
        {"0.1250001", 2, "0.13"},
        {"-9.995", 2, "-10"},
        {"-0.001", 2, "0"},
        {" +12.50 ", 2, "12.5"},
        {"2.5", 0, "2"},
        {"12,5", 2, nullptr},
        {"abc", 2, nullptr},
        {"", 2, nullptr},
        {".", 2, nullptr},
        {"1e", 2, nullptr},
        {"\xd9\xa1.5", 2, nullptr}, // an Arabic-Indic digit is not one of ours
    };
    for (const Case &c : cases) {
        QString result = QStringLiteral("unchanged");
        const bool ok = KVData::RoundDecimalText(QString::fromUtf8(c.text), c.decimals, result);
        EXPECT_EQ(ok, c.expected != nullptr) << c.text;
        EXPECT_EQ(result, c.expected ? QString::fromLatin1(c.expected) : QStringLiteral("unchanged")) << c.text;
    }
}

} // namespace data_query_decimals_test
