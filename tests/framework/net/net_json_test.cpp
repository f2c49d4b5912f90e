/*
 * Checks how TKVJSON turns JSON text into single values, member texts and in-memory tables. The
 * tests need no server or file: they pass literal text in and look at the returned value, the
 * output string or the table. The table tests follow one path: the first record fixes the column
 * names and types, later records are fitted to those columns, and a field or value that does not
 * fit raises EKVError with its name and content in the message.
 */
#include "framework/net/kv_json.h"
#include "framework/system/kv_exception.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace net_json_test {

TEST(KVJSON, ValidateAcceptsExactlyOneValue)
{
    const struct {
        const char *text;
        bool valid;
    } cases[] = {
        {"{\"a\":1}", true},
        {"[1,2]", true},
        {"\"texto\"", true},
        {"10", true},
        {"true", true},
        {"null", true},
        {" 1 ", true},
        {"", false},
        {"1 2", false},
        {"{\"a\":1} x", false},
        {"{a:1}", false},
        {"True", false},
        {"1,2", false},
        {"]", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TKVJSON::ValidateJSON(QString::fromUtf8(c.text)), c.valid) << c.text;
    // Text that does not parse yields an empty optional, not an exception.
    EXPECT_FALSE(TKVJSON::JSONStringToJSONValue(QStringLiteral("x")).has_value());
    EXPECT_EQ(TKVJSON::JSONStringToJSONValue(QStringLiteral("\"ção\""))->toString(), QStringLiteral("ção"));
}

TEST(KVJSON, ExtractsOneMemberAsText)
{
    const QString json = QStringLiteral("{\"s\":\"São\",\"n\":123456,\"f\":1.5,\"t\":true,\"b\":false,\"z\":null,\"o\":"
                                        "{\"k\":\"ç\",\"l\":[1]},\"R\":1}");
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"s", QStringLiteral("São")},
        {"n", QStringLiteral("123456")},
        {"f", QStringLiteral("1.5")},
        {"t", QStringLiteral("true")},
        {"b", QStringLiteral("false")},
        {"z", QString()},
        {"ausente", QString()},
        {"r", QString()},
        {"o", QStringLiteral("{\"k\":\"\\u00E7\",\"l\":[1]}")},
    };
    for (const auto &c : cases) {
        // The output starts with leftover text, so the null and missing members prove that it gets
        // cleared. The lookup is case-sensitive: the JSON holds "R", so asking for "r" also gives
        // an empty string.
        QString result = QStringLiteral("lixo");
        TKVJSON::ExtractFieldFromJSON(QString::fromUtf8(c.name), json, result);
        EXPECT_EQ(result, c.text) << c.name;
    }
    // The nested object comes out as compact text with ç written as an escape; parsing it again
    // must give back the same character.
    QString object;
    TKVJSON::ExtractFieldFromJSON(QStringLiteral("o"), json, object);
    EXPECT_EQ(QJsonDocument::fromJson(object.toUtf8()).object().value(QStringLiteral("k")).toString(),
              QStringLiteral("ç"));
    QString result;
    // Broken text and a valid array both raise, because a member can be taken only from an object
    // at the top level.
    EXPECT_THROW(TKVJSON::ExtractFieldFromJSON(QStringLiteral("a"), QStringLiteral("não é json"), result), EKVError);
    EXPECT_THROW(TKVJSON::ExtractFieldFromJSON(QStringLiteral("a"), QStringLiteral("[1]"), result), EKVError);
}

TEST(KVJSON, RecordListBecomesTableWithColumnsOfTheFirstRecord)
{
    // The second record strains the columns: NOME must match nome despite its case, the text
    // "null" must read back as a null field, and obs and lista are absent.
    auto table = TKVJSON::JsonToDataSet(QStringLiteral(
        "{\"results\":[{\"nome\":\"Ana\",\"valor\":10,\"ativo\":true,\"bloqueado\":false,\"obs\":null,\"lista\":[1]},"
        "{\"NOME\":\"null\",\"valor\":2.5,\"ativo\":false,\"bloqueado\":true}]}"));
    ASSERT_TRUE(table);
    // Six columns and not seven, because NOME adds none. A mismatch stops the test here, since the
    // loop below indexes FieldDefs from 0 to 5.
    ASSERT_EQ(table->FieldCount(), 6);
    // A first value of true makes a Boolean column but false makes a String one, so bloqueado
    // reads back as the texts "false" and "true". Null and the array give String columns whose
    // field is null.
    const struct {
        const char *name;
        TKVDataType type;
    } columns[] = {{"nome", TKVDataType::String},
                   {"valor", TKVDataType::Float},
                   {"ativo", TKVDataType::Boolean},
                   {"bloqueado", TKVDataType::String},
                   {"obs", TKVDataType::String},
                   {"lista", TKVDataType::String}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(table->FieldDefs()[size_t(i)].name, QString::fromUtf8(columns[i].name));
        EXPECT_EQ(table->FieldDefs()[size_t(i)].type, columns[i].type) << columns[i].name;
    }
    EXPECT_EQ(table->RecordCount(), 2);
    // After loading, the cursor stands on the first record, numbered 0, so one Next reaches the
    // second.
    EXPECT_EQ(table->RecNo(), 0);
    EXPECT_EQ(table->FieldByName(QStringLiteral("nome")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(table->FieldByName(QStringLiteral("valor")).toDouble(), 10.0);
    EXPECT_EQ(table->FieldByName(QStringLiteral("ativo")).toBool(), true);
    EXPECT_EQ(table->FieldByName(QStringLiteral("bloqueado")).toString(), QStringLiteral("false"));
    EXPECT_TRUE(table->FieldByName(QStringLiteral("obs")).isNull());
    EXPECT_TRUE(table->FieldByName(QStringLiteral("lista")).isNull());
    table->Next();
    EXPECT_TRUE(table->FieldByName(QStringLiteral("nome")).isNull());
    EXPECT_EQ(table->FieldByName(QStringLiteral("valor")).toDouble(), 2.5);
    EXPECT_EQ(table->FieldByName(QStringLiteral("ativo")).toBool(), false);
    EXPECT_EQ(table->FieldByName(QStringLiteral("bloqueado")).toString(), QStringLiteral("true"));
}

TEST(KVJSON, TableErrorsCarryTheirMessages)
{
    // An empty list has no first record to take columns from; the result is a null pointer,
    // without an exception.
    EXPECT_EQ(TKVJSON::JsonToDataSet(QStringLiteral("{\"results\":[]}")), nullptr);
    try {
        TKVJSON::CreateDatasetFromJson(QStringLiteral("{x"));
        // Reached when nothing was thrown, so a silent success cannot pass the test.
        FAIL();
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O Json informado é inválido\r\n\r\nJson: {x"));
    }
    try {
        // The first record has no member novo, so there is no column to take the value x.
        TKVJSON::JsonToDataSet(QStringLiteral("{\"results\":[{\"a\":1},{\"a\":2,\"novo\":\"x\"}]}"));
        FAIL();
    } catch (const EKVError &e) {
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("Erro ao tentar salvar o valor do campo\r\n\r\nnovo: x\r\n\r\n")))
            << e.message().toStdString();
    }
    try {
        // Column a became numeric from the value 1, so the text abc cannot be stored in it.
        TKVJSON::JsonToDataSet(QStringLiteral("{\"results\":[{\"a\":1},{\"a\":\"abc\"}]}"));
        FAIL();
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao tentar salvar o valor do campo\r\n\r\na: abc")));
    }
    EXPECT_THROW(TKVJSON::CreateDatasetFromJson(QStringLiteral("[1]")), EKVError);
    EXPECT_THROW(TKVJSON::CreateDatasetFromJson(QStringLiteral("{\"results\":[1]}")), EKVError);
    // With an empty list, a null table is no error: the call just reports false.
    EXPECT_FALSE(TKVJSON::PopulateDataSetFromJSON(QStringLiteral("{\"r\":[]}"), nullptr));

    // One object in place of a list defines the columns but adds no record.
    auto single = TKVJSON::CreateDatasetFromJson(QStringLiteral("{\"registro\":{\"z\":1,\"a\":\"b\"}}"));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->FieldDefs()[0].name, QStringLiteral("z")); // order of the text, not sorted
    EXPECT_EQ(single->RecordCount(), 0);
    // Filling a table needs a list, so a lone object is refused even though its member z matches a
    // column.
    EXPECT_THROW(TKVJSON::PopulateDataSetFromJSON(QStringLiteral("{\"registro\":{\"z\":1}}"), single.get()), EKVError);
}

} // namespace net_json_test
