/*
 * Exercises the memory table's two duties towards its records: an amount column turns what is
 * written into an exact TKVCurrency or refuses it, and the index fields decide the order in which
 * First and Next visit the records. Tests with a table add its fields before Open and write
 * between Append or Edit and Post. In the first index test, incluir posts the records and ler
 * walks the table to give the order found. A refused write must leave the field's value, or the
 * index, as it was.
 */
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_support.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace data_mem_table_test {

using diops::test::ErrorMessage;

// Gives one column's texts in visiting order, or an empty list for an empty table. It moves the
// table's cursor and leaves it at the end, so a test must call First before it edits a record.
QStringList ler(TKVMemTable &t, const QString &campo)
{
    QStringList out;
    for (t.First(); !t.Eof(); t.Next())
        out << t.FieldByName(campo).toString();
    return out;
}

// Posts one whole record. The number n records the order of posting, so reading n back shows where
// the index put each record.
void incluir(TKVMemTable &t, const char *tipo, const char *quadro, int n)
{
    t.Append();
    t.SetFieldByName(QStringLiteral("tipo"), QString::fromLatin1(tipo));
    t.SetFieldByName(QStringLiteral("quadro"), QString::fromLatin1(quadro));
    t.SetFieldByName(QStringLiteral("n"), n);
    t.Post();
}

TEST(MemTableIndex, PostedRecordsKeepTheOrderOfTheIndexFields)
{
    TKVMemTable t;
    t.AddField(QStringLiteral("tipo"), TKVDataType::String, 5);
    t.AddField(QStringLiteral("quadro"), TKVDataType::String, 20);
    t.AddField(QStringLiteral("n"), TKVDataType::Integer);
    t.Open();
    // Field names in an index ignore case, and either a semicolon or, as further down, a comma
    // parts them.
    t.SetIndexFieldNames(QStringLiteral("Tipo;Quadro"));
    incluir(t, "erro", "b", 1);
    incluir(t, "aviso", "z", 2);
    incluir(t, "Erro", "A", 3);
    incluir(t, "erro", "b", 4);
    incluir(t, "aviso", "c", 5);
    // Expected is 5, 2, 3, 1, 4: aviso with c and z, then Erro with A, then the two equal erro/b
    // records in the order they were posted. By raw characters, Erro would come before aviso.
    EXPECT_EQ(
        ler(t, QStringLiteral("n")),
        (QStringList{
            QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4")}));
    // An edited record moves to its new place; numbers compare by value.
    t.First();
    // The first record is number 5, aviso/c; with its new type zzz it belongs after the erro
    // records.
    t.Edit();
    t.SetFieldByName(QStringLiteral("tipo"), QStringLiteral("zzz"));
    t.Post();
    // A new index also puts the records already posted in order.
    t.SetIndexFieldNames(QStringLiteral("n"));
    EXPECT_EQ(
        ler(t, QStringLiteral("n")),
        (QStringList{
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
    // Number 3, typed Erro, falls between 1 and 4, typed erro: the two spellings count as equal,
    // so n decides. Number 5 is last because of its edit to zzz.
    t.SetIndexFieldNames(QStringLiteral("tipo,n"));
    EXPECT_EQ(
        ler(t, QStringLiteral("n")),
        (QStringList{
            QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
}

TEST(MemTableIndex, AnUnknownIndexFieldIsRefused)
{
    TKVMemTable t;
    t.AddField(QStringLiteral("a"), TKVDataType::String, 5);
    t.Open();
    // Field a exists and b does not, yet the list is refused as a whole and no index on a alone
    // remains.
    EXPECT_THROW(t.SetIndexFieldNames(QStringLiteral("a,b")), EKVError);
    EXPECT_TRUE(t.IndexFieldNames().isEmpty());
}

TEST(MemTableAmount, AnAmountFieldHoldsTheExactAmountOfWhatIsWritten)
{
    TKVMemTable t;
    t.AddField(QStringLiteral("n"), TKVDataType::Integer);
    t.AddField(QStringLiteral("valor"), TKVDataType::Currency);
    t.Open();
    struct Case {
        QVariant written;
        const char *held; // null: the field stays null
    };
    // An empty text is the amount zero, while a null value leaves the field null. Spaces around a
    // number are dropped, and a whole number is taken as it is.
    const Case cases[] = {
        {KVDataAmount::ToVariant(TKVCurrency::ParseDecimal(QStringLiteral("0.3"))), "0.3"},
        {QStringLiteral("1234.5678"), "1234.5678"},
        {QStringLiteral(" -0.05 "), "-0.05"},
        {QStringLiteral("0.00005"), "0"}, // four decimals, halves to even
        {QStringLiteral(""), "0"},
        {7, "7"},
        {QVariant(), nullptr},
    };
    int n = 0;
    for (const Case &c : cases) {
        t.Append();
        t.SetFieldByName(QStringLiteral("n"), ++n);
        t.SetFieldByName(QStringLiteral("valor"), c.written);
        t.Post();
        const QVariant held = t.FieldByName(QStringLiteral("valor"));
        if (!c.held) {
            EXPECT_TRUE(held.isNull()) << n;
            continue;
        }
        // Stops the test if the value is no amount; reading it as TKVCurrency below would
        // otherwise give a default one.
        ASSERT_TRUE(KVDataAmount::IsAmount(held)) << n;
        EXPECT_EQ(held.value<TKVCurrency>(), TKVCurrency::ParseDecimal(QString::fromLatin1(c.held))) << n;
        // No zeros are added to fill four decimals: 7 reads 7.
        EXPECT_EQ(held.toString(), QString::fromLatin1(c.held)) << n; // the text a NUMERIC column gives
    }
    t.Append();
    // The form with thousands points and a decimal comma is refused, not guessed at.
    EXPECT_THROW(t.SetFieldByName(QStringLiteral("valor"), QStringLiteral("1.234,5")), EKVError);
    t.Cancel();
}

TEST(MemTableAmount, TheExactAmountIsWrittenAsItIsAndNoneAsNull)
{
    TKVMemTable t;
    t.AddField(QStringLiteral("valor"), TKVDataType::Currency);
    t.AddField(QStringLiteral("texto"), TKVDataType::String, 20);
    t.Open();
    t.Append();
    const TKVCurrency amount = TKVCurrency::ParseDecimal(QStringLiteral("-1234.5678"));
    t.SetFieldByName(QStringLiteral("valor"), amount);
    EXPECT_EQ(t.FieldByName(QStringLiteral("valor")).value<TKVCurrency>(), amount);
    // Position 0 is valor. An empty optional writes null, not zero; the amount set just before
    // makes the change visible.
    t.SetFieldValue(0, std::optional<TKVCurrency>());
    EXPECT_TRUE(t.IsNull(QStringLiteral("valor")));
    t.SetFieldValue(0, std::optional<TKVCurrency>(amount));
    EXPECT_EQ(t.FieldByName(QStringLiteral("valor")).value<TKVCurrency>(), amount);
    // A field that is no amount field takes the amount as any other value.
    t.SetFieldByName(QStringLiteral("texto"), amount);
    EXPECT_EQ(t.FieldByName(QStringLiteral("texto")).toString(), QStringLiteral("-1234.5678"));
    t.Post();
}

TEST(MemTableAmount, ABinaryNumberIsRefusedAndTheFieldKeepsWhatItHeld)
{
    TKVMemTable t;
    t.AddField(QStringLiteral("valor"), TKVDataType::Currency);
    t.AddField(QStringLiteral("taxa"), TKVDataType::Float);
    t.Open();
    t.Append();
    const TKVCurrency held = TKVCurrency::ParseDecimal(QStringLiteral("10.01"));
    t.SetFieldByName(QStringLiteral("valor"), held);
    // The type is refused, not the value: 1.0 and 0.0 fail although they are exact, while the
    // integer 7 is accepted in an earlier test.
    for (const QVariant &binary :
         {QVariant(0.1 + 0.2), QVariant(1.0), QVariant(0.0), QVariant(-0.0), QVariant(2.5f), QVariant(1e300)}) {
        SCOPED_TRACE(binary.toString().toStdString());
        const QString message = ErrorMessage([&] { t.SetFieldByName(QStringLiteral("valor"), binary); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("O campo valor guarda valores exatos"))) << message.toStdString();
        // Read after each refusal, so a write that clears or changes the field before throwing is
        // caught.
        EXPECT_EQ(t.FieldByName(QStringLiteral("valor")).value<TKVCurrency>(), held);
        EXPECT_THROW(t.SetFieldValue(0, binary), EKVError);
    }
    // A field of binary numbers still takes them.
    t.SetFieldByName(QStringLiteral("taxa"), 0.1 + 0.2);
    EXPECT_EQ(t.FieldByName(QStringLiteral("taxa")).toDouble(), 0.1 + 0.2);
    t.Post();
    // Nor is a double an amount where one is read from a value.
    TKVCurrency v = held;
    // On failure the output argument keeps its value, so a caller must look at the result before
    // using it.
    EXPECT_FALSE(KVDataAmount::TryFromVariant(QVariant(0.5), v));
    EXPECT_EQ(v, held);
}

TEST(MemTableAmount, AWidgetsDoubleBecomesTheAmountItShows)
{
    struct Case {
        double shown;
        const char *amount;
    };
    // The sum 0.1 + 0.2 is held as 0.30000000000000004 in binary, and the amount must be the 0.3 a
    // user sees.
    for (const Case &c : {Case{0.1 + 0.2, "0.3"},
                          Case{1234.56, "1234.56"},
                          Case{-0.01, "-0.01"},
                          Case{999999999999.99, "999999999999.99"},
                          Case{0.125, "0.125"}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(KVDataAmount::FromWidgetDouble(c.shown), TKVCurrency::ParseDecimal(QString::fromLatin1(c.amount)));
    }
    // Not-a-number and a number far too large have no amount, so they throw instead of giving zero
    // or a cut value.
    EXPECT_THROW(KVDataAmount::FromWidgetDouble(std::numeric_limits<double>::quiet_NaN()), EKVError);
    EXPECT_THROW(KVDataAmount::FromWidgetDouble(1e300), EKVError);
}

TEST(MemTableAmount, AmountsOrderByValue)
{
    TKVMemTable t;
    t.AddField(QStringLiteral("valor"), TKVDataType::Currency);
    t.Open();
    // By their texts, 10 would come before 9.99; by value it is last.
    for (const char *v : {"10", "-2.5", "9.99", "0.1"}) {
        t.Append();
        t.SetFieldByName(QStringLiteral("valor"), QString::fromLatin1(v));
        t.Post();
    }
    t.SetIndexFieldNames(QStringLiteral("valor"));
    EXPECT_EQ(
        ler(t, QStringLiteral("valor")),
        (QStringList{QStringLiteral("-2.5"), QStringLiteral("0.1"), QStringLiteral("9.99"), QStringLiteral("10")}));
}

} // namespace data_mem_table_test
