#include "framework/data/kv_data.h"
#include "tests/support/test_database.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace data_query_decimals_test {

using diops::test::ErrorMessage;
using diops::test::TestDatabase;

// Amounts written through bound parameters and read back by the query: the stored
// decimal (the engine's own text) and the value the query gives are the amount written.
TEST(QueryDecimals, ScaledColumnsReadBackAsTheStoredDecimal)
{
    TestDatabase db;
    db.exec({QStringLiteral(
        "create table amounts (id integer not null primary key, money numeric(18,2), rate numeric(18,4))")});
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
    auto insert = KVData::CreateQuery(
        QStringLiteral("insert into amounts (id, money, rate) values (:id, :money, :rate)"));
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
                                 true,
                                 QStringLiteral("ler os valores"));
    for (const Case &c : cases) {
        ASSERT_FALSE(q->Eof());
        const QString money = QString::fromLatin1(c.money);
        EXPECT_EQ(q->FieldByName(QStringLiteral("money_text")).toString(), QString::fromLatin1(c.moneyText));
        EXPECT_EQ(q->FieldByName(QStringLiteral("rate_text")).toString(), QString::fromLatin1(c.rateText));
        EXPECT_EQ(q->FieldByName(QStringLiteral("money")).toString(), money);
        EXPECT_EQ(q->FieldByName(QStringLiteral("rate")).toString(), QString::fromLatin1(c.rate));
        // A computed column has the scale of its operand.
        const QString negated = money == QLatin1String("0")          ? money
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

// What the driver's own description of a result gives for one column of one row:
// its name, and the value as the query must give it (a scaled column's text rounded to
// the column's scale).
QVariant expectedValue(const QSqlField &field, const QVariant &raw)
{
    const bool scaled = field.metaType().id() == QMetaType::Double && field.precision() > 0;
    QString exact;
    if (scaled && !raw.isNull() && raw.typeId() == QMetaType::QString &&
        KVData::RoundDecimalText(raw.toString(), field.precision(), exact))
        return exact;
    return raw;
}

void createDescribedTables(TestDatabase &db)
{
    db.exec({QStringLiteral("create table described (id integer not null primary key, small_money numeric(4,2), "
                            "int_rate numeric(9,3), money numeric(18,2), dec_amount decimal(15,2), wide numeric(18,6), "
                            "ratio double precision, fl float, qty integer, big bigint, nome varchar(40), "
                            "codigo char(3), dia date, momento timestamp, nota blob sub_type text)"),
             QStringLiteral(
                 "create view described_view (id, money, doubled) as select id, money, money * 2 from described"),
             QStringLiteral("insert into described values (1, 12.34, 0.003, 1234567890.12, -0.05, 0.000001, 0.1, 2.5, "
                            "7, 9007199254740993, 'Nome', 'ABC', '2018-12-31', '2018-12-31 10:20:30', 'texto')"),
             QStringLiteral("insert into described values (2, -0.01, 123456.789, 0.1, 9999999999999.99, "
                            "-123456789.012345, null, null, null, null, null, null, null, null, null)"),
             QStringLiteral("insert into described (id) values (3)")});
}

// The query names its columns and reads every value as it did from the driver's
// record(), which asks the catalogue for the scale of each scaled column: table columns,
// view columns, expressions, aggregates, aliases, columns of the same name.
TEST(QueryDecimals, ColumnsAreDescribedAsTheDriverRecordDescribesThem)
{
    TestDatabase db;
    createDescribedTables(db);
    const QString statements[] = {
        QStringLiteral("select * from described order by id"),
        QStringLiteral("select id, money as ValorTotal, money * int_rate as product, wide / 3 as third, "
                       "-small_money neg from described order by id"),
        QStringLiteral("select sum(money) as total, avg(wide) as media, count(*) as n, max(dec_amount), "
                       "sum(small_money) from described"),
        QStringLiteral("select cast(money as numeric(18,4)) as four, money + 0.001 as plus, coalesce(money, 0) as c, "
                       "iif(id = 1, small_money, null) as i, case when id = 2 then int_rate end as k, "
                       "cast(ratio as numeric(15,2)) as r from described order by id"),
        QStringLiteral("select * from described_view order by id"),
        QStringLiteral("select a.money, b.money, a.id, b.wide from described a join described b on b.id = a.id "
                       "order by a.id"),
        QStringLiteral("select 1.25 as literal, 0.1 * 3 as tenths, rdb$relation_id from rdb$database"),
    };
    for (const QString &sql : statements) {
        auto q = KVData::CreateQuery(sql, true, QStringLiteral("ler as colunas"));
        QSqlQuery raw(db.handle());
        raw.setForwardOnly(true);
        raw.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(raw.exec(sql)) << sql.toStdString();
        const QSqlRecord record = raw.record();
        ASSERT_EQ(q->FieldCount(), record.count()) << sql.toStdString();
        for (int i = 0; i < record.count(); ++i) {
            EXPECT_EQ(q->FieldName(i), record.fieldName(i)) << sql.toStdString();
            // Of two columns of the same name, the later one answers to it.
            int last = i;
            for (int j = i + 1; j < record.count(); ++j)
                if (record.fieldName(j).compare(record.fieldName(i), Qt::CaseInsensitive) == 0)
                    last = j;
            EXPECT_EQ(q->FieldIndex(record.fieldName(i).toLower()), last) << sql.toStdString();
        }
        int rows = 0;
        while (raw.next()) {
            ASSERT_FALSE(q->Eof()) << sql.toStdString();
            for (int i = 0; i < record.count(); ++i) {
                const QVariant expected = expectedValue(record.field(i), raw.value(i));
                const QVariant value = q->FieldValue(i);
                EXPECT_EQ(value.isNull(), expected.isNull())
                    << sql.toStdString() << " " << record.fieldName(i).toStdString();
                EXPECT_EQ(value.typeId(), expected.typeId())
                    << sql.toStdString() << " " << record.fieldName(i).toStdString();
                EXPECT_EQ(value, expected) << sql.toStdString() << " " << record.fieldName(i).toStdString();
            }
            q->Next();
            ++rows;
        }
        EXPECT_TRUE(q->Eof()) << sql.toStdString();
        EXPECT_GT(rows, 0) << sql.toStdString();
    }
    // The scales themselves: without them the driver's text of a double would show.
    auto q = KVData::CreateQuery(QStringLiteral("select wide, money * int_rate as product, wide / 3 as third "
                                                "from described where id = :id"));
    q->SetParam(QStringLiteral("id"), 1);
    q->Open(QStringLiteral("ler as colunas"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("wide")).toString(), QStringLiteral("0.000001"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("product")).toString(), QStringLiteral("3703703.67036"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("third")).toString(), QStringLiteral("0"));
    q->SetParam(QStringLiteral("id"), 2);
    q->Open(QStringLiteral("ler as colunas"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("wide")).toString(), QStringLiteral("-123456789.012345"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("product")).toString(), QStringLiteral("12345.6789"));
}

// The scales come with the statement: opening a select of scaled columns reads nothing
// more from the catalogue once the statement is known to the engine.
TEST(QueryDecimals, ScaledColumnsAreNotLookedUpInTheCatalogue)
{
    TestDatabase db;
    createDescribedTables(db);
    // This connection's reads of the catalogue's table of columns, from the engine's own counters.
    const auto catalogueReads = [&db] {
        return db.count(QStringLiteral(
            "select coalesce(sum(r.mon$record_idx_reads + r.mon$record_seq_reads), 0) from mon$attachments a "
            "join mon$table_stats t on t.mon$stat_id = a.mon$stat_id "
            "join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id "
            "where a.mon$attachment_id = current_connection and t.mon$table_name = 'RDB$RELATION_FIELDS'"));
    };
    const QString sql = QStringLiteral("select small_money, int_rate, money, dec_amount, wide from described");
    // The first statement on the table and the first look at the counters load what they need.
    KVData::CreateQuery(sql, true, QStringLiteral("ler os valores"));
    catalogueReads();
    const int before = catalogueReads();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 3; ++i) {
        auto q = KVData::CreateQuery(sql, true, QStringLiteral("ler os valores"));
        ASSERT_FALSE(q->Eof());
        EXPECT_EQ(q->FieldByName(QStringLiteral("money")).toString(), QStringLiteral("1234567890.12"));
    }
    EXPECT_EQ(catalogueReads(), before);
}

// A select of texts and amounts read by the query itself gives what the driver's
// reading gives: the same values, nulls and types, row after row; a result with a column
// of another type goes through the driver; an amount beyond what a double carries comes
// exact; a row the engine cannot give is an error naming what was being read.
TEST(QueryDecimals, TextsAndAmountsReadDirectlyAreWhatTheDriverGives)
{
    TestDatabase db;
    createDescribedTables(db);
    db.exec({QStringLiteral("create table contas (id integer not null primary key, conta varchar(20), "
                            "descricao varchar(255), saldo decimal(15,2), taxa numeric(18,4), pouco numeric(4,1))"),
             QStringLiteral("insert into contas values (1, '1000000001', 'Conta número 1 – provisão', 1234567890.12, "
                            "-0.0001, 0.5)"),
             QStringLiteral("insert into contas values (2, '2', '', -9999999999999.99, 99999999999.9999, -999.9)"),
             QStringLiteral("insert into contas values (3, ' 3 ', 'fim com espaço ', 0, 0, 0)"),
             QStringLiteral("insert into contas values (4, null, null, null, null, null)"),
             QStringLiteral("insert into contas values (5, 'X', 'Ação ÇÃÕ ü €', 0.1, -12.5, -0.1)"),
             QStringLiteral("insert into contas values (6, 'grande', 'taxa', 9999999999999.99, 99999999999999.9999, "
                            "1)")});
    struct Case {
        QString sql;
        bool direta;
    };
    const Case cases[] = {
        // clang-format off
        {QStringLiteral("select conta, saldo, taxa, pouco, descricao from contas where id < 6 order by id"), true},
        {QStringLiteral("select saldo * 2 as dobro, -taxa as negada, sum(pouco) over () as soma, "
                        "coalesce(descricao, conta) as texto from contas where id < 6 order by id"),
         true},
        {QStringLiteral("select money, small_money, int_rate, dec_amount, wide, nome from described order by id"),
         true},
        {QStringLiteral("select * from described order by id"), false},
        {QStringLiteral("select id, conta from contas order by id"), false},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        auto driver = KVData::CreateQuery(c.sql, true, QStringLiteral("ler as contas"));
        auto direta = KVData::CreateQuery(c.sql);
        direta->LeituraDireta = true;
        direta->Open(QStringLiteral("ler as contas"));
        EXPECT_EQ(direta->LidaDiretamente(), c.direta);
        EXPECT_FALSE(driver->LidaDiretamente());
        ASSERT_EQ(direta->FieldNames(), driver->FieldNames());
        int rows = 0;
        for (; !driver->Eof(); driver->Next(), direta->Next(), ++rows) {
            ASSERT_FALSE(direta->Eof());
            for (int i = 0; i < driver->FieldCount(); ++i) {
                SCOPED_TRACE(driver->FieldName(i).toStdString() + " " + std::to_string(rows));
                const QVariant esperado = driver->FieldValue(i);
                const QVariant lido = direta->FieldValue(i);
                EXPECT_EQ(lido.isNull(), esperado.isNull());
                EXPECT_EQ(lido.typeId(), esperado.typeId());
                EXPECT_EQ(lido, esperado);
            }
        }
        EXPECT_TRUE(direta->Eof());
        EXPECT_GT(rows, 0);
        // Opened again, it reads from the first row again.
        direta->First();
        EXPECT_FALSE(direta->Eof());
    }

    auto grande = KVData::CreateQuery(QStringLiteral("select taxa, saldo from contas where id = 6"));
    grande->LeituraDireta = true;
    grande->Open(QStringLiteral("ler as contas"));
    ASSERT_TRUE(grande->LidaDiretamente());
    EXPECT_EQ(grande->FieldValue(0).toString(), QStringLiteral("99999999999999.9999"));
    EXPECT_EQ(grande->FieldValue(1).toString(), QStringLiteral("9999999999999.99"));
    grande->Close();
    EXPECT_FALSE(grande->LidaDiretamente());
    EXPECT_TRUE(grande->FieldValue(0).isNull());

    // The engine refuses the third row: the rows before it were read, then the error.
    auto curta = KVData::CreateQuery(QStringLiteral("select cast(descricao as varchar(12)) from contas order by id"));
    curta->LeituraDireta = true;
    const QString erro = ErrorMessage([&] {
        curta->Open(QStringLiteral("ler as contas"));
        EXPECT_TRUE(curta->LidaDiretamente());
        for (; !curta->Eof(); curta->Next()) {
        }
    });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível ler as contas.")));
    EXPECT_TRUE(erro.contains(QStringLiteral("truncation"))) << erro.toStdString();
    EXPECT_FALSE(curta->Active());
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
